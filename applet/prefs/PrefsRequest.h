// The `q7prefs` request document that the host's preferences applet reads.
#pragma once

#include <optional>
#include <string>

// The fields of one request. Present fields are written as child elements of
// the root `q7prefs`, each holding its text, in this order: `appID`, `key`,
// `default`, `value`, `encrypted`, `persist`, and `global` ("true") when
// `global` is set. Absent fields are left out.
struct PrefsRequest {
  std::string appID;
  std::optional<std::string> key;
  std::optional<std::string> defaultValue;
  std::optional<std::string> value;
  std::optional<bool> encrypted;
  std::optional<bool> persist;
  bool global = false;
};

// out := the compact document of `request` after the XML declaration; true.
// False, `out` untouched, when the document cannot be built.
bool BuildPrefsRequest(const PrefsRequest& request, std::string& out);
