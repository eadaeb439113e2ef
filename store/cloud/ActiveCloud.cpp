// The active cloud: its cached id and the two preferences that keep it.
#include "store/cloud/OvePrivate.h"
#include "store/cloud/OvePrivateLog.h"

using YarrowUtils::AutoAcquireCriticalSection;

namespace {

const char kFilesDomain[] = "com.vantrel.vov.files";
const char kActiveCloudIdKey[] = "activeCloudId";
const char kActiveCloudNameKey[] = "activeCloudName";

}  // namespace

std::string OvePrivate::getActiveCloudId(const bool& allowUnlisted) {
  OvePrivateLog::Write(AppletLog::kDetail, "Inside getActiveCloudId");
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    OvePrivateLog::Write(AppletLog::kDetail, "Inside getActiveCloudId:Lock acquired");
    if (!activeCloudId.empty()) return activeCloudId;
  }
  // The preference request waits for the preferences applet: made without
  // the lock.
  const std::string stored = storedActiveCloudId();
  AutoAcquireCriticalSection guard(activeCloudLock);
  // Another thread may have set the active cloud meanwhile; its choice stands.
  if (activeCloudId.empty() && (allowUnlisted || cloudList.count(stored) != 0)) {
    activeCloudId = stored;
  }
  return activeCloudId;
}

std::string OvePrivate::getActiveCloudName(const bool& allowUnlisted) {
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    if (!activeCloudId.empty()) {
      const auto cloud = cloudList.find(activeCloudId);
      return cloud == cloudList.end() ? std::string() : cloud->second.name;
    }
  }
  const std::string storedName = services.getPreference(kFilesDomain, kActiveCloudNameKey, "", false);
  if (allowUnlisted) return storedName;
  const std::string id = getActiveCloudId(false);
  AutoAcquireCriticalSection guard(activeCloudLock);
  return cloudList.count(id) != 0 ? storedName : std::string();
}

bool OvePrivate::getActiveCloud(std::string& cloudId, std::string& cloudName) {
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    if (!activeCloudId.empty()) {
      cloudId = activeCloudId;
      const auto cloud = cloudList.find(activeCloudId);
      cloudName = cloud == cloudList.end() ? std::string() : cloud->second.name;
      return true;
    }
  }
  const std::string storedId = storedActiveCloudId();
  const std::string storedName = services.getPreference(kFilesDomain, kActiveCloudNameKey, "", false);
  AutoAcquireCriticalSection guard(activeCloudLock);
  if (activeCloudId.empty()) activeCloudId = storedId;
  cloudId = storedId;
  cloudName = storedName;
  return true;
}

std::string OvePrivate::storedActiveCloudId() {
  return services.getPreference(kFilesDomain, kActiveCloudIdKey, "", false);
}

bool OvePrivate::setActiveCloud(const std::string& cloudId, const std::string& cloudName) {
  bool store = false;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    store = recordSwitchLocked(cloudId, cloudName);
  }
  if (store) storePendingSwitches();
  return true;
}

bool OvePrivate::recordSwitchLocked(const std::string& cloudId, const std::string& cloudName) {
  activeCloudId = cloudId;
  pendingSwitchId = cloudId;
  pendingSwitchName = cloudName;
  switchPending = true;
  if (switchWriterActive) return false;
  switchWriterActive = true;
  return true;
}

void OvePrivate::dropPendingActiveCloudSwitch() {
  AutoAcquireCriticalSection guard(activeCloudLock);
  switchPending = false;
  pendingSwitchId.clear();
  pendingSwitchName.clear();
}

void OvePrivate::storePendingSwitches() {
  // Two switches at once must not leave the stored id of one with the name
  // of the other, or a cache that names another cloud than the preferences:
  // one thread writes the pairs, always the latest, without holding the lock
  // across the requests.
  for (;;) {
    std::string cloudId;
    std::string cloudName;
    {
      AutoAcquireCriticalSection guard(activeCloudLock);
      if (!switchPending) {
        switchWriterActive = false;
        return;
      }
      cloudId = pendingSwitchId;
      cloudName = pendingSwitchName;
      switchPending = false;
    }
    services.setPreference(kFilesDomain, kActiveCloudIdKey, cloudId, false, true);
    services.setPreference(kFilesDomain, kActiveCloudNameKey, cloudName, false, true);
  }
}
