/*
 * Answers "LocalizeData" requests from a dictionary that starts with the built-in table and that
 * define() can extend or override. Each requested key goes through lookup(), and the results
 * return in request order as one XML document. A mutex guards the dictionary between define() and
 * lookup().
 */
#include "peers/LocalizationPeer.h"

#include <pugixml.hpp>

#include "XmlText.h"

namespace simhost {
namespace {

struct Entry {
  const char* key;
  const char* text;
};
// The "@#<...>@#" markers are returned as they stand; nothing here fills them in.
constexpr Entry kDictionary[] = {
    {"$$$/Tessaly/BytesText", "@#<space>@# bytes"},
    {"$$$/Tessaly/KBText", "@#<space>@# KB"},
    {"$$$/Tessaly/MBText", "@#<space>@# MB"},
    {"$$$/Tessaly/GBText", "@#<space>@# GB"},
    {"$$$/Tessaly/TBText", "@#<space>@# TB"},
    {"$$$/Tessaly/SecondText", "@#<time>@# seconds"},
    {"$$$/Tessaly/MinuteText", "@#<time>@# minutes"},
    {"$$$/Tessaly/HourText", "@#<time>@# hours"},
    {"$$$/Tessaly/SyncedStatusText", "Up to date"},
    {"$$$/Tessaly/SyncingStatusText", "Syncing"},
    {"$$$/Tessaly/PausedStatusText", "Sync paused"},
    {"$$$/Tessaly/SyncErrorStatusText", "Sync error"},
    {"$$$/Tessaly/PercentageText", "@#<percentage>@#% used"},
    {"$$$/Tessaly/QuotaText", "@#<usedSpace>@# of @#<totalSpace>@# used"},
};

}  // namespace

LocalizationPeer::LocalizationPeer() {
  for (const Entry& entry : kDictionary) dictionary_[entry.key] = entry.text;
}

void LocalizationPeer::define(const std::string& key, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  dictionary_[key] = text;
}

std::string LocalizationPeer::lookup(const std::string& key) const {
  const std::size_t equals = key.find('=');
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = dictionary_.find(key.substr(0, equals));
    if (it != dictionary_.end()) return it->second;
  }
  // "K=a=b" looks up "K" and falls back to "a=b", since only the first '=' splits. A key without
  // '=' falls back to itself.
  return equals == std::string::npos ? key : key.substr(equals + 1);
}

Answer LocalizationPeer::answer(const Message& message) {
  if (message.message != "LocalizeData") return Unknown();
  pugi::xml_document request;
  // A malformed payload, or one without <localize>, gets the empty text and does not count as an
  // unknown message.
  if (!request.load_string(message.xmlData.c_str()) || !request.child("localize")) return Constant("");
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("localizedData");
  for (pugi::xml_node data : request.child("localize").child("localizeData").children("data")) {
    const std::string key = data.text().get();
    pugi::xml_node answer = root.append_child("data");
    // Carries the key exactly as requested, including any fallback after '='.
    answer.append_attribute("toLocalize") = key.c_str();
    answer.text().set(lookup(key).c_str());
  }
  return Built(CompactXml(root));
}

}  // namespace simhost
