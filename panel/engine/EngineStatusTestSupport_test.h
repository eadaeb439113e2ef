// Test tooling for the engine-status path: access to the processor's state
// and a fixture whose panel is operational, signed in, with the UI started
// and the public cloud active with sync on, and view texts of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/core/ProcessorTestSupport.h"
#include "store/cloud/CloudProperties.h"

// Puts a status in the intake's queue without draining it.
class EngineStatusIntakeTestAccess {
 public:
  static void queueWithoutDraining(EngineStatusIntake& intake, const std::string& cloudId,
                                   const std::string& text) {
    YarrowUtils::AutoAcquireCriticalSection guard(intake.kestrunStatusLock);
    intake.pendingStatusMap[cloudId].text = text;
    intake.pendingStatusQueue.push_back(cloudId);
  }
};

class EngineStatusTestAccess {
 public:
  using Processor = TessalyBLMessageProcessor;

  static DisplayData& display(Processor& p) { return p.displayData; }
  // Signed in, the engine running and its authentication granted.
  static void setOperational(Processor& p, bool on) {
    p.signInFlags.signInTasksDone = on;
    p.signInFlags.engineAuthGranted = on;
    p.uiFlags.engineRunning = on;
  }
  static void setUiInitialized(Processor& p, bool on) { p.uiFlags.uiInitialized = on; }
  static void setPanelFrozen(Processor& p, bool on) { p.uiFlags.panelFrozen = on; }
  static void setPanelVisible(Processor& p, bool on) { p.uiFlags.panelVisible = on; }
  static void setOfflineNoticeOnGetStatus(Processor& p, bool on) {
    p.getViewState().setOfflineNoticeOnGetStatus(on);
  }
  static bool offlineNoticeOnGetStatus(Processor& p) { return p.getViewState().offlineNoticeOnGetStatus(); }
  static bool statusBarShown(Processor& p) { return p.getViewState().statusBarShown(); }
  static bool pinErrorShown(Processor& p) { return p.getViewState().pinErrorShown(); }
  static void setSyncRequestPending(Processor& p, const std::string& cloudId, bool pending) {
    JobStateLock lock(p.jobLifecycle.state());
    lock.requests.syncRequestPendingMap[cloudId] = pending;
  }
  static std::vector<std::string> errorList(Processor& p, const std::string& cloudId) {
    return p.getViewState().errorList(cloudId);
  }
  static void setJob(Processor& p, const std::string& cloudId, const std::string& state) {
    JobStateLock lock(p.jobLifecycle.state());
    lock.jobs.cloudIdJobMap[cloudId] = state;
  }
  // The status queue as it stands.
  using Queue = EngineStatusIntake::Snapshot;
  static Queue queue(Processor& p) { return p.engineStatusIntake.snapshot(); }
};

// A status notification of the engine.
inline std::string EngineStatus(const std::string& cloudId, const std::string& major,
                                const std::string& minor, const std::string& extra = "") {
  return "<message><cloudid>" + cloudId + "</cloudid><majorstate>" + major + "</majorstate><minorstate>" +
         minor + "</minorstate>" + extra + "</message>";
}

class EngineStatusTest : public ProcessorTest {
 protected:
  void SetUp() override {
    ProcessorTest::SetUp();
    EngineStatusTestAccess::setOperational(*processor, true);
    EngineStatusTestAccess::setUiInitialized(*processor, true);
    EngineStatusTestAccess::setPanelVisible(*processor, true);
    processor->getOvePrivate().setActiveCloud(kPublicCloudId, "Orvane");
    processor->getPreferencesData().setSyncPreference(kPublicCloudId, "on");
    DisplayData& texts = EngineStatusTestAccess::display(*processor);
    texts.syncingStatusText = "Syncing & more";
    texts.syncedStatusText = "Synced";
    texts.pausedStatusText = "Paused";
    texts.syncErrorStatusText = "Sync error";
    texts.outOfStorageStatusText = "Out of storage";
    texts.statusBarSyncPaused = "Sync paused";
    texts.percentageText = "@#<percentage>@#% used";
    texts.quotaText = "@#<usedSpace>@# of @#<totalSpace>@#";
    texts.bytesText = "@#<space>@# B";
    texts.kbText = "@#<space>@# KB";
    texts.mbText = "@#<space>@# MB";
    texts.gbText = "@#<space>@# GB";
    texts.tbText = "@#<space>@# TB";
    texts.secondText = "@#<time>@# s";
    texts.minuteText = "@#<time>@# min";
    texts.hourText = "@#<time>@# h";
    texts.decimalSeperator = ".";
    texts.errorStringOne = "Could not sync #";
    texts.errorStringMany = "Could not sync several files";
    texts.errOutOfStorageNotification = "Storage full";
    texts.errAboutToReachStorageLimitNotification = "Storage almost full";
    texts.statusBarSyncingText = "@#<filesSynced>@# of @#<totalFiles>@#";
    texts.statusBarSyncingTimeLeftText = "@#<timeLeft>@# left";
    resetHost();
  }

  // Forgets what was sent; the host allows tray notifications and answers
  // everything else with "".
  static void resetHost() {
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript([](const MessageObject& message) {
      FakeHost::Reply reply;
      if (message.xmlData.find("showTrayNotifications") != std::string::npos) reply.text = "1";
      return reply;
    });
  }

  std::string status(const std::string& xml) { return deliverMessage("sync.out.notify.job.status", xml); }

  // The payloads of the messages named `name` sent since the last reset.
  static std::vector<std::string> payloads(const std::string& name) {
    std::vector<std::string> out;
    for (const MessageObject& message : sentNamed(name)) out.push_back(message.xmlData);
    return out;
  }
};
