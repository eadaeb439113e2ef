// A peer whose behaviour later work fills in: it answers the commands it
// knows with one fixed text ("Success" or "") and remembers nothing; any
// other command is unknown.
#pragma once

#include <set>
#include <string>

#include "peers/Peer.h"

namespace simhost {

class PlaceholderPeer : public Peer {
 public:
  PlaceholderPeer(std::string id, std::string reply, std::set<std::string> commands)
      : id_(std::move(id)), reply_(std::move(reply)), commands_(std::move(commands)) {}
  std::string id() const override { return id_; }
  Answer answer(const Message& message) override {
    return commands_.count(message.message) != 0 ? Constant(reply_) : Unknown();
  }

 private:
  std::string id_;
  std::string reply_;
  std::set<std::string> commands_;
};

}  // namespace simhost
