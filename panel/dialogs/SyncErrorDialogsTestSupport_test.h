// Test tooling for the sync-error dialogs: services that record every call
// as one line and answer the moves as told, and the dialog state the
// processor would own.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "applet/records/TrayNotificationData.h"
#include "panel/dialogs/SyncErrorDialogs.h"

class RecordingDialogServices : public SyncErrorDialogServices {
 public:
  // A sent message: its name and payload.
  struct Sent {
    std::string message;
    std::string xmlData;
  };

  SyncErrorDialogTexts dialogTexts() override {
    SyncErrorDialogTexts texts;
    texts.folderMissingHeader = "Missing @#<name>@#";
    texts.folderMissing = "@#<name>@# was in @#<location>@#, @#<name>@#";
    texts.folderCreationFailedHeader = "Cannot make @#<name>@#";
    texts.folderCreationFailed = "@#<name>@# in @#<location>@#";
    texts.folderRestoreFailedHeader = "Cannot restore @#<name>@#";
    texts.folderRestoreFailed = "@#<name>@# into @#<location>@#";
    texts.cleanUpFailedHeader = "Left @#<name>@#";
    texts.cleanUpFailed = "Delete @#<location>@#";
    texts.globalErrorNotification = "Files could not start";
    return texts;
  }
  void sendAsyncToUI(const std::string& message, const std::string& xmlData) override {
    std::lock_guard<std::mutex> lock(mutex);
    sent.push_back({message, xmlData});
  }
  void sendSyncToUI(const std::string& message, const std::string& xmlData) override {
    record("sync " + message + " " + xmlData);
  }
  void sendMessageToUI(const std::string& message, const std::string& xmlData, bool async) override {
    record(std::string("toUI ") + message + (async ? " async " : " sync ") + xmlData);
  }
  void sendAnalyticsEvent(const std::string& eventCode) override { record("event " + eventCode); }
  void showTrayNotification(TrayNotificationData& data) override {
    record("tray " + std::to_string(data.iconType) + " " + data.message + " " + data.onActionMessage);
  }
  void turnSyncOff(const std::string& cloudId) override { record("turnSyncOff " + cloudId); }
  void errorHandler(const std::string& cloudId, const std::string& reason, const std::string& errorType,
                    const std::string& answer, const std::string& name,
                    const std::string& location) override {
    record("errorHandler " + cloudId + "|" + reason + "|" + errorType + "|" + answer + "|" + name + "|" +
           location);
  }
  bool saveUserPreferecesAndRestartJobs(const std::string& cloudId, const std::string& newParent) override {
    record("move " + cloudId + " " + newParent);
    return moveSucceeds;
  }
  bool saveUserPreferecesAndRestartJobsHelper(const std::string& cloudId, const std::string& newParent,
                                              bool restartThisCloudOnly) override {
    record("moveHelper " + cloudId + " " + newParent + (restartThisCloudOnly ? " thisCloud" : " all"));
    return moveSucceeds;
  }
  void showScrimOnMoveFolder() override { record("showScrim"); }
  void hideScrimAfterMovingFolder() override { record("hideScrim"); }
  std::string homeFolder() override { return home; }

  std::vector<Sent> dialogs() {
    std::lock_guard<std::mutex> lock(mutex);
    return sent;
  }
  std::vector<std::string> calls() {
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
  }
  void forget() {
    std::lock_guard<std::mutex> lock(mutex);
    sent.clear();
    lines.clear();
  }

  std::atomic<bool> moveSucceeds{true};
  std::string home = "/home/u";

 private:
  void record(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(line);
  }

  std::mutex mutex;
  std::vector<Sent> sent;
  std::vector<std::string> lines;
};

// The dialog state and the dialogs over the recording services.
struct DialogsUnderTest {
  SyncErrorDialogs::State state() {
    return {folderMissing, folderCreationFailed, folderRestoreFailed, pending, globalErrorShown};
  }
  bool shown(DialogShownMap& dialogs, const std::string& cloudId) {
    YarrowUtils::AutoAcquireCriticalSection guard(dialogs.lock);
    const auto entry = dialogs.shown.find(cloudId);
    return entry != dialogs.shown.end() && entry->second;
  }
  // The stored context's error type and reason, "<none>" without one.
  std::string pendingFor(const std::string& cloudId) {
    std::lock_guard<std::mutex> lock(pending.mutex);
    const auto entry = pending.pendingDialogContextMap.find(cloudId);
    if (entry == pending.pendingDialogContextMap.end()) return "<none>";
    return entry->second.errorType + "|" + entry->second.reason + "|" + entry->second.name + "|" +
           entry->second.location;
  }

  DialogShownMap folderMissing{"test.FolderMissing"};
  DialogShownMap folderCreationFailed{"test.FolderCreationFailed"};
  DialogShownMap folderRestoreFailed{"test.FolderRestoreFailed"};
  PendingDialogs pending;
  std::atomic<bool> globalErrorShown{false};
  RecordingDialogServices services;
  SyncErrorDialogs dialogs{services, state()};
};
