// The count badge of the dock icon; the payload of the container command
// "UpdateDock".
#pragma once

#include <cstdint>
#include <string>

// A plain value; takes no locks and logs nothing. Its XML form has the root
// "Dock" with showCount and count.
class DockData {
 public:
  DockData() = default;
  // The defaults, then the fields read from `xml` (a text that does not
  // parse leaves every default, a missing element leaves its field).
  explicit DockData(const std::string& xml);

  std::string toXmlString() const;

  bool showCount = true;
  int32_t count = 0;
};
