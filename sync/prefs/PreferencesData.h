// The panel's preference state in memory: per cloud the user's sync
// preference and the sync folder's location, the tray-notification switch,
// the transfer rates and the sync-on-by-policy default of the user context.
//
// One PreferencesData is a member of the panel's message processor; the
// folder manager keeps a pointer to it.
//
// Threads: the handlers of many concerns read and write it on the host's
// threads at once. Every member is guarded by the object's own mutex, a leaf
// lock: it is held only for the in-memory step of one call, never while
// anything is sent or awaited, and no other lock is taken under it. Readers
// get copies.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

// One cloud's preferences.
struct CloudPreferenceRecord {
  // "on", "paused" or "off".
  std::string syncPreference = "off";
  // The full path of the cloud's sync folder; empty while unknown.
  std::string folderLocation;
};

class PreferencesData {
 public:
  using CloudPreferences = std::map<std::string, CloudPreferenceRecord>;

  PreferencesData() = default;
  PreferencesData(const PreferencesData&) = delete;
  PreferencesData& operator=(const PreferencesData&) = delete;

  // --- Per-cloud records ------------------------------------------------------
  // Every lookup of a cloud without a record gives it the default record
  // ("off", no folder), as a read of the cloud map always has. The empty id,
  // which callers without an active cloud pass, names no cloud: it is read
  // as the default record and never gets one, and writes to it are dropped.

  // A copy of the cloud's record.
  CloudPreferenceRecord cloudPreference(const std::string& cloudId);
  // The cloud's record, or the default record without storing one (for
  // readers that must not list a cloud by looking at it).
  CloudPreferenceRecord findCloudPreference(const std::string& cloudId) const;
  // Replaces the cloud's record (making it when missing).
  void setCloudPreference(const std::string& cloudId, const CloudPreferenceRecord& record);
  // The cloud's sync preference.
  std::string syncPreference(const std::string& cloudId);
  // Whether the cloud's sync preference is exactly "on".
  bool isSyncOn(const std::string& cloudId);
  void setSyncPreference(const std::string& cloudId, const std::string& value);
  void setFolderLocation(const std::string& cloudId, const std::string& path);
  // Gives a cloud that has a record the default values again; a cloud
  // without one gets none.
  void resetCloudPreference(const std::string& cloudId);
  // Forgets every cloud's record (at sign-out).
  void clearCloudPreferences();
  // A copy of every record, ordered by cloud id.
  CloudPreferences cloudPreferences() const;

  // --- Panel-wide values --------------------------------------------------------

  // The user context turns sync on by default. False at first.
  bool syncOnByPolicy() const { return syncOnByPolicy_.load(); }
  void setSyncOnByPolicy(bool on) { syncOnByPolicy_.store(on); }
  // Tray notifications allowed. False at first.
  bool osNotificationPrefOn() const { return osNotificationPrefOn_.load(); }
  void setOsNotificationPrefOn(bool on) { osNotificationPrefOn_.store(on); }
  // The transfer rates the engine is told; "max" at first.
  std::string downloadSpeed() const;
  std::string uploadSpeed() const;
  void setDownloadSpeed(const std::string& rate);
  void setUploadSpeed(const std::string& rate);
  void setTransferRates(const std::string& download, const std::string& upload);

 private:
  // The record of `cloudId`, made when missing; null for the empty id. Call
  // with `mutex_` held.
  CloudPreferenceRecord* recordLocked(const std::string& cloudId);

  std::atomic<bool> syncOnByPolicy_{false};
  std::atomic<bool> osNotificationPrefOn_{false};
  mutable std::mutex mutex_;
  CloudPreferences cloudPreferences_;
  std::string downloadSpeed_ = "max";
  std::string uploadSpeed_ = "max";
};
