// A header bar with a progress text, a button and free key-value data; the
// payload of the container command "ShowHeaderBar".
#pragma once

#include <cstdint>
#include <map>
#include <string>

// A plain value; takes no locks and logs nothing. Its XML form has the root
// "HeaderBar": first one element per entry of `data` (named by the key, in
// key order), then progress, showButton, buttonText, glowIcon, color and
// headerBarState.
class HeaderBarData {
 public:
  HeaderBarData() = default;
  // The defaults, then the fields read from `xml`: `data` takes every child
  // element of the root by its tag (the first of equal names), the fixed
  // fields' elements included; then the fixed fields are read. A text that
  // does not parse leaves every default.
  explicit HeaderBarData(const std::string& xml);

  // headerBarState is written as its digit "0" to "3"; a state outside that
  // range is written "0", which is how the reader takes it.
  std::string toXmlString() const;

  // The value under `key` in `data`, or a shared empty text (which lives
  // until the program ends) when the key is absent; adds nothing to `data`.
  const std::string& getData(const std::string& key) const;
  // Whether getData("actionMessage") is not empty.
  bool hasActionReceiver() const;

  std::string progress;
  bool showButton = false;
  std::string buttonText;
  // One of 0, 1, 2, 3.
  int32_t headerBarState = 0;
  std::map<std::string, std::string> data;
  bool glowIcon = false;
  int32_t color = 0;
};
