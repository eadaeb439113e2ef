// Helpers for the peers' tests.
#pragma once

#include <string>

#include "Message.h"

namespace simhost::testing {

// A message as the applet would send it to a peer.
inline Message MessageTo(const std::string& type, const std::string& id, const std::string& name,
                         const std::string& payload) {
  Message m;
  m.targetType = type;
  m.targetID = id;
  m.sourceID = "Tessaly_BL";
  m.message = name;
  m.xmlData = payload;
  return m;
}

}  // namespace simhost::testing
