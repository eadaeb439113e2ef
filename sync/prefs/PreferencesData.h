// The panel's preference state: whether policy turns sync on, each cloud's
// sync preference and sync-folder location, the tray-notification switch and
// the transfer rates.
//
// One PreferencesData is a member of the panel's message processor; the
// folder manager keeps a pointer to it. Host threads read and write it at
// once, so every field sits under the object's own lock, a leaf lock that is
// held only inside these operations (never across a send, a wait or a sleep).
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

// One cloud's preferences.
struct CloudPreferenceRecord {
  // "on", "paused" or "off".
  std::string syncPreference = "off";
  // Full path of the cloud's sync folder; empty while none is known.
  std::string folderLocation;
};

class PreferencesData {
 public:
  using CloudPreferences = std::map<std::string, CloudPreferenceRecord>;

  // The cloud's record; a cloud without one gets the default record first, so
  // that it is listed from then on.
  CloudPreferenceRecord cloudPreference(const std::string& cloudId);
  // The cloud's record, or the default record without storing it.
  CloudPreferenceRecord findCloudPreference(const std::string& cloudId) const;
  // Replaces the cloud's record (making it when missing).
  void setCloudPreference(const std::string& cloudId, const CloudPreferenceRecord& record);
  // A copy of every record, in cloud-id order.
  CloudPreferences cloudPreferences() const;
  // Forgets every cloud's record.
  void clearCloudPreferences();

  // Transfer rates sent to the engine; "max" until set.
  std::string downloadSpeed() const;
  std::string uploadSpeed() const;
  void setTransferRates(const std::string& download, const std::string& upload);

  // The user context turns sync on by default.
  std::atomic<bool> syncOnByPolicy{false};
  // Tray notifications are allowed.
  std::atomic<bool> osNotificationPrefOn{false};

 private:
  mutable std::mutex mutex;
  CloudPreferences clouds;
  std::string download = "max";
  std::string upload = "max";
};
