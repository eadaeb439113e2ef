// A mark on the navigation tab at an index; the payload of the container
// command "PinNavigationTab".
#pragma once

#include <cstdint>
#include <string>

// A plain value; takes no locks and logs nothing. Its XML form has the root
// "PinData" with type and index.
class PinData {
 public:
  enum PinType : int32_t {
    kPinNone = 0,   // "none"
    kPinError = 1,  // "error"
  };

  PinData() = default;
  // The defaults, then the fields read from `xml` (a text that does not
  // parse leaves every default, a missing element leaves its field).
  explicit PinData(const std::string& xml);

  std::string toXmlString() const;

  // 1 "error"; any other value "none".
  std::string getStringOfPinType(PinType pinType) const;
  // "error" 1; every other text 0.
  PinType getPinTypeFromString(const std::string& text) const;

  PinType type = kPinNone;
  int32_t index = -1;
};
