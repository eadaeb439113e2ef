// A peer whose behaviour later work fills in: it answers every message with
// one fixed text ("Success" or "") and remembers nothing.
#pragma once

#include "peers/Peer.h"

namespace simhost {

class PlaceholderPeer : public Peer {
 public:
  PlaceholderPeer(std::string id, std::string reply) : id_(std::move(id)), reply_(std::move(reply)) {}
  std::string id() const override { return id_; }
  Answer answer(const Message&) override { return Constant(reply_); }

 private:
  std::string id_;
  std::string reply_;
};

}  // namespace simhost
