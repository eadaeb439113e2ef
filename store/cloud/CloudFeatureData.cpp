// Reading the private-cloud list out of the user-context feature data.
#include <cstdint>
#include <locale>
#include <map>
#include <sstream>

#include "store/cloud/OvePrivate.h"
#include "store/cloud/OvePrivateLog.h"
#include "utils/json/JsonReader.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::AutoAcquireCriticalSection;

namespace {

// Where the walk's member paths lead: into the cloud's id, into one field of
// its record, or only further down.
struct PathTarget {
  bool isId;
  std::string CloudProperties::*field;  // null for the id and for descent only
};

const std::map<std::string, PathTarget>& PathTable() {
  static const std::map<std::string, PathTarget> table = {
      {".id", {true, nullptr}},
      {".etag", {false, &CloudProperties::etag}},
      {".private", {false, &CloudProperties::isPrivate}},
      {".name", {false, &CloudProperties::name}},
      {".features", {false, nullptr}},
      {".features.assets", {false, nullptr}},
      {".features.assets.storage", {false, nullptr}},
      {".features.assets.storage.uri", {false, &CloudProperties::assetStorageUri}},
      {".features.files", {false, nullptr}},
      {".features.files.sync", {false, nullptr}},
      {".features.files.sync.uri", {false, &CloudProperties::syncUri}},
      {".features.files.view", {false, nullptr}},
      {".features.files.view.uri", {false, &CloudProperties::fileViewUri}},
      {".features.files.storage", {false, nullptr}},
      {".features.files.storage.uri", {false, &CloudProperties::storageUri}},
      {".parameters", {false, nullptr}},
      {".parameters.quota", {false, &CloudProperties::quota}},
      {".parameters.jump", {false, &CloudProperties::jump}},
      {".parameters.sharelink", {false, &CloudProperties::shareLink}},
      {".parameters.jumpTargetClientId", {false, &CloudProperties::jumpTargetClientId}},
      {".parameters.jumpTargetScope", {false, &CloudProperties::jumpTargetScope}},
  };
  return table;
}

// A number written to a text stream (C locale) and read back as its first
// word. Integers keep all their digits, also beyond 32 bits; reals get three
// digits after the point.
template <typename Number>
std::string NumberText(Number value, bool fixedThree) {
  std::ostringstream stream;
  stream.imbue(std::locale::classic());
  if (fixedThree) {
    stream.setf(std::ios::fixed, std::ios::floatfield);
    stream.precision(3);
  }
  stream << value;
  std::istringstream words(stream.str());
  std::string word;
  words >> word;
  return word;
}

}  // namespace

bool OvePrivate::parseCloudFeatureData(const std::string& featureData) {
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(featureData)) {
    OvePrivateLog::Write(AppletLog::kWarning, "Inside parseCloudFeatureData: Input XML is not valid");
    return false;
  }

  std::string payload;
  if (!document.stringValueForXQuery("//grv-response/payload", payload)) {
    // The service sent an error response instead of the list.
    std::string response;
    void* root = nullptr;
    document.getRootNode(root);
    document.getXMLStringOfNode(root, response);
    OvePrivateLog::Write(AppletLog::kWarning,
                         "Inside parseCloudFeatureData. Error response received in GRV-Response = %s",
                         response.c_str());
    bool noCloudKnown = false;
    {
      AutoAcquireCriticalSection guard(activeCloudLock);
      noCloudKnown = cloudList.empty();
    }
    if (noCloudKnown) {
      const bool delivered =
          services.sendMessageToUI("ShowErrorDialog", "<data>Cloud Storage Error</data>", true);
      if (!delivered) {
        AutoAcquireCriticalSection guard(activeCloudLock);
        errorType = OvePrivateErrorGeneric;
      }
    }
    return false;
  }

  if (payload.empty()) {
    OvePrivateLog::Write(AppletLog::kInfo, "Inside parseCloudFeatureData: User has no privateCloud");
  }
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    errorType = OvePrivateErrorNone;
    cloudFeaturePayload = payload;
  }

  Json::Value root;
  if (!YarrowUtils::JsonReader::Parse(payload, root)) {
    OvePrivateLog::Write(AppletLog::kWarning, "Cannot process request. Not able to parse json payload");
    return false;
  }
  CloudList parsed;
  std::string id;
  CloudProperties record;
  std::string out;
  traverseJSON(root, std::string(), id, record, out, parsed);
  {
    // The delivered list replaces the pending one, so that a cloud removed
    // from it or a changed etag is seen by the change test.
    AutoAcquireCriticalSection guard(activeCloudLock);
    newCloudList.swap(parsed);
  }
  return true;
}

bool OvePrivate::traverseJSON(const Json::Value& value, const std::string& path, std::string& id,
                              CloudProperties& record, std::string& out, CloudList& clouds) {
  switch (value.type()) {
    case Json::nullValue:
      out.clear();
      break;
    case Json::intValue:
      out = NumberText(value.asLargestInt(), false);
      break;
    case Json::uintValue:
      out = NumberText(value.asLargestUInt(), false);
      break;
    case Json::realValue:
      out = NumberText(value.asDouble(), true);
      break;
    case Json::stringValue:
      out = value.asString();
      break;
    case Json::booleanValue:
      out = value.asBool() ? "true" : "false";
      break;
    case Json::arrayValue:
      // Every element is a cloud of its own; of two with one id the first stays.
      for (const Json::Value& element : value) {
        std::string elementId;
        CloudProperties elementRecord;
        std::string scratch;
        traverseJSON(element, std::string(), elementId, elementRecord, scratch, clouds);
        clouds.emplace(elementId, elementRecord);
      }
      break;
    case Json::objectValue:
      // Members in the reader's order; paths use each name as the reader
      // returns it and are matched byte for byte.
      for (const std::string& name : YarrowUtils::JsonReader::MemberNames(value)) {
        const std::string memberPath = path + "." + name;
        const auto target = PathTable().find(memberPath);
        if (target == PathTable().end()) continue;
        std::string scratch;
        traverseJSON(value[name], memberPath, id, record, scratch, clouds);
        if (target->second.isId) {
          id = scratch;
        } else if (target->second.field != nullptr) {
          record.*(target->second.field) = scratch;
        }
      }
      break;
  }
  return true;
}
