#include "sync/prefs/PreferencesData.h"

CloudPreferenceRecord PreferencesData::cloudPreference(const std::string& cloudId) {
  std::lock_guard<std::mutex> lock(mutex);
  return clouds.emplace(cloudId, CloudPreferenceRecord{}).first->second;
}

CloudPreferenceRecord PreferencesData::findCloudPreference(const std::string& cloudId) const {
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = clouds.find(cloudId);
  return found == clouds.end() ? CloudPreferenceRecord{} : found->second;
}

void PreferencesData::setCloudPreference(const std::string& cloudId, const CloudPreferenceRecord& record) {
  std::lock_guard<std::mutex> lock(mutex);
  clouds.insert_or_assign(cloudId, record);
}

PreferencesData::CloudPreferences PreferencesData::cloudPreferences() const {
  std::lock_guard<std::mutex> lock(mutex);
  return clouds;
}

void PreferencesData::clearCloudPreferences() {
  std::lock_guard<std::mutex> lock(mutex);
  clouds.clear();
}

std::string PreferencesData::downloadSpeed() const {
  std::lock_guard<std::mutex> lock(mutex);
  return download;
}

std::string PreferencesData::uploadSpeed() const {
  std::lock_guard<std::mutex> lock(mutex);
  return upload;
}

void PreferencesData::setTransferRates(const std::string& downloadRate, const std::string& uploadRate) {
  std::lock_guard<std::mutex> lock(mutex);
  download = downloadRate;
  upload = uploadRate;
}
