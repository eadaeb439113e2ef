#include "sync/prefs/PreferencesData.h"

CloudPreferenceRecord* PreferencesData::recordLocked(const std::string& cloudId) {
  if (cloudId.empty()) return nullptr;
  return &cloudPreferences_.try_emplace(cloudId).first->second;
}

CloudPreferenceRecord PreferencesData::cloudPreference(const std::string& cloudId) {
  std::lock_guard<std::mutex> lock(mutex_);
  const CloudPreferenceRecord* record = recordLocked(cloudId);
  return record == nullptr ? CloudPreferenceRecord() : *record;
}

CloudPreferenceRecord PreferencesData::findCloudPreference(const std::string& cloudId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = cloudPreferences_.find(cloudId);
  return found == cloudPreferences_.end() ? CloudPreferenceRecord() : found->second;
}

void PreferencesData::setCloudPreference(const std::string& cloudId, const CloudPreferenceRecord& record) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (CloudPreferenceRecord* stored = recordLocked(cloudId)) *stored = record;
}

std::string PreferencesData::syncPreference(const std::string& cloudId) {
  return cloudPreference(cloudId).syncPreference;
}

bool PreferencesData::isSyncOn(const std::string& cloudId) { return syncPreference(cloudId) == "on"; }

void PreferencesData::setSyncPreference(const std::string& cloudId, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (CloudPreferenceRecord* record = recordLocked(cloudId)) record->syncPreference = value;
}

void PreferencesData::setFolderLocation(const std::string& cloudId, const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (CloudPreferenceRecord* record = recordLocked(cloudId)) record->folderLocation = path;
}

void PreferencesData::resetCloudPreference(const std::string& cloudId) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = cloudPreferences_.find(cloudId);
  if (found != cloudPreferences_.end()) {
    found->second = CloudPreferenceRecord();
  }
}

void PreferencesData::clearCloudPreferences() {
  std::lock_guard<std::mutex> lock(mutex_);
  cloudPreferences_.clear();
}

PreferencesData::CloudPreferences PreferencesData::cloudPreferences() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cloudPreferences_;
}

std::string PreferencesData::downloadSpeed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return downloadSpeed_;
}

std::string PreferencesData::uploadSpeed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return uploadSpeed_;
}

void PreferencesData::setDownloadSpeed(const std::string& rate) {
  std::lock_guard<std::mutex> lock(mutex_);
  downloadSpeed_ = rate;
}

void PreferencesData::setUploadSpeed(const std::string& rate) {
  std::lock_guard<std::mutex> lock(mutex_);
  uploadSpeed_ = rate;
}

void PreferencesData::setTransferRates(const std::string& download, const std::string& upload) {
  std::lock_guard<std::mutex> lock(mutex_);
  downloadSpeed_ = download;
  uploadSpeed_ = upload;
}
