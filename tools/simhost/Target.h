// A destination pattern of a scenario: a target type, optionally with a
// target id, written "Type" (any id), "Type:" (the empty id) or "Type:ID".
#pragma once

#include <string>

#include "Message.h"

namespace simhost {

struct Target {
  std::string type;
  bool anyID = true;
  std::string id;

  // Reads "Type", "Type:" or "Type:ID"; false for an empty type.
  static bool Parse(const std::string& text, Target& out);

  bool matches(const Message& message) const {
    return message.targetType == type && (anyID || message.targetID == id);
  }

  std::string label() const { return anyID ? type : type + ":" + id; }
};

}  // namespace simhost
