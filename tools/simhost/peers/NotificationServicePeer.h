// The notification service "WQMEngine". It takes "RegisterObservers"
// documents,
//   <data><observersList><type>T</type><subtype>S</subtype></observersList>...<namespace>N</namespace></data>
// and keeps, per namespace, the observers registered for it. The service's
// notifications are delivered to the applet by the scenario ("deliver N from
// WQMEngine").
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "peers/Peer.h"

namespace simhost {

class NotificationServicePeer : public Peer {
 public:
  std::string id() const override { return "WQMEngine"; }

  // "RegisterObservers": "Success", or "Failure" for a payload that is not a
  // <data> document with a namespace. Anything else is unknown.
  Answer answer(const Message& message) override;

  using Observer = std::pair<std::string, std::string>;  // type, subtype

  // The observers registered for `nameSpace`, in registration order.
  std::vector<Observer> observers(const std::string& nameSpace) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<Observer>> observers_;
};

}  // namespace simhost
