// The "LocalizeData" documents exchanged with the localization applet
// "LocManager_CoreExt": the request for one or many keys, and the reading of
// its answer. Pure functions: any thread, no state.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace LocalizeRequest {

// The request's message name (the applet is PeerApplets::kLocalization).
inline constexpr char kLocalizeMessage[] = "LocalizeData";

// out := the request in compact form: "localize" holding "appletID"
// "Tessaly_UI" and "appletVersion" "1.0" (the panel's UI applet, whose
// dictionary it is), "path" with `dictionaryFolder`, and "localizeData" with
// one "data" element per key, in order. False (out unchanged) when the
// document cannot be built.
bool Build(const std::string& dictionaryFolder, const std::vector<std::string>& keys, std::string& out);

// The answers of `reply`, in document order: for each "//localizedData/data"
// element, its "toLocalize" attribute (the key as asked, "" without the
// attribute) and its text. Empty for a reply that is not XML or holds none.
std::vector<std::pair<std::string, std::string>> ReadAll(const std::string& reply);

// The text of the first "//localizedData/data" element of `reply`; "" for a
// reply that is not XML or holds none.
std::string ReadFirst(const std::string& reply);

}  // namespace LocalizeRequest
