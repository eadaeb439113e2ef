// The records of the cloud list: one cloud's texts, the list itself, the
// public cloud's id and the kinds of cloud-storage error.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// One cloud of a cloud list: twelve UTF-8 texts, each filled from one path of
// the cloud's JSON object (given beside each field). All empty by default;
// records are copied by value.
struct CloudProperties {
  std::string name;                // ".name"
  std::string etag;                // ".etag"; a change marks the cloud as changed
  std::string isPrivate;           // ".private": "true" or "false"
  std::string assetStorageUri;     // ".features.assets.storage.uri"
  std::string syncUri;             // ".features.files.sync.uri"
  std::string fileViewUri;         // ".features.files.view.uri"
  std::string storageUri;          // ".features.files.storage.uri"
  std::string jumpTargetClientId;  // ".parameters.jumpTargetClientId"
  std::string quota;               // ".parameters.quota"
  std::string jump;                // ".parameters.jump"
  std::string shareLink;           // ".parameters.sharelink"
  std::string jumpTargetScope;     // ".parameters.jumpTargetScope"
};

// Cloud id (a GUID text) to its record, ordered byte-wise by id.
using CloudList = std::map<std::string, CloudProperties>;

// The id of the public cloud.
inline constexpr const char* kPublicCloudId = "00000000-0000-0000-0000-000000000000";

// The kind of a cloud-storage error.
enum OvePrivateErrors : int32_t {
  // The service answered with an error instead of the cloud list and the UI
  // applet was not told: one error screen without a cloud id.
  OvePrivateErrorGeneric = 0,
  // An error screen for one cloud.
  OvePrivateErrorScreen = 1,
  // An error bar for one cloud.
  OvePrivateErrorBar = 2,
  // No error.
  OvePrivateErrorNone = 3,
};
