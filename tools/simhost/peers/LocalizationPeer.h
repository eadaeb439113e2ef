// The localization applet "LocManager_CoreExt". It answers "LocalizeData"
// requests,
//   <localize>...<path>DIR</path><localizeData><data>KEY</data>...</localizeData></localize>
// with one text per requested key, in request order:
//   <localizedData><data toLocalize="KEY">TEXT</data>...</localizedData>
// A key is "$$$/Tessaly/Name", optionally followed by "=" and a default
// text. TEXT comes from the peer's dictionary (looked up by the key without
// its default part); a key it does not hold is answered with its default
// text when it has one, else with the key itself as requested.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "peers/Peer.h"

namespace simhost {

class LocalizationPeer : public Peer {
 public:
  // Starts with a small dictionary: the panel's unit templates and the
  // status texts of its views.
  LocalizationPeer();

  std::string id() const override { return "LocManager_CoreExt"; }

  // "LocalizeData": the answer above, built; a request that is not a
  // <localize> document gets "". Anything else is unknown.
  Answer answer(const Message& message) override;

  // Sets the dictionary text of `key` (without a default part). Any thread.
  void define(const std::string& key, const std::string& text);

  // The text answered for `key` as requested.
  std::string lookup(const std::string& key) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> dictionary_;
};

}  // namespace simhost
