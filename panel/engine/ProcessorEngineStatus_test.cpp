#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "panel/engine/EngineStatusTestSupport_test.h"

namespace {

using Access = EngineStatusTestAccess;
using EngineStatusIntakeTest = EngineStatusTest;

const std::string kSyncing = EngineStatus(kPublicCloudId, "syncing", "transferring");

// `count` item errors of the given type and code, the first with `path`.
std::string ItemErrors(int count, const std::string& type = "server_err", const std::string& code = "x",
                       const std::string& path = "/sync/folder/report.pdf") {
  std::string errors = "<errors>";
  for (int i = 0; i < count; ++i) {
    errors += "<error path=\"" + (i == 0 ? path : "/sync/f" + std::to_string(i)) + "\" type=\"" + type +
              "\" code=\"" + code + "\"/>";
  }
  return errors + "</errors>";
}

size_t TrayNotificationsWith(const std::string& text) {
  size_t count = 0;
  for (const MessageObject& sent : FakeHost::Get().Sent()) {
    if (sent.xmlData.find("<message>" + text + "</message>") != std::string::npos) ++count;
  }
  return count;
}

TEST_F(EngineStatusIntakeTest, SyncingStatusShowsBarIconAndView) {
  ASSERT_EQ("Success", status(kSyncing));
  const auto bars = payloads("ShowStatusBar");
  ASSERT_EQ(1u, bars.size());
  EXPECT_EQ("Syncing & more", XmlQuery(bars[0], "//message"));
  EXPECT_EQ("pause", XmlQuery(bars[0], "//actionType"));
  EXPECT_EQ("StatusBarPauseSync", XmlQuery(bars[0], "//onActionMessage"));
  const auto icons = payloads("ChangeNotificationIcon");
  ASSERT_EQ(1u, icons.size());
  EXPECT_EQ("sync", XmlQuery(icons[0], "//iconType"));
  EXPECT_EQ(1u, sentNamed("UPDATE_VIEW").size());
  EXPECT_TRUE(Access::statusBarShown(*processor));
  const CloudDisplayRecord record = processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId);
  EXPECT_EQ(OL_STATE_SYNCING, record.viewState);
  EXPECT_EQ(KestrunStateSyncing, record.kestrunState);
}

TEST_F(EngineStatusIntakeTest, PayloadsThatAreNotUsable) {
  EXPECT_EQ("Failure", status("<message>"));
  EXPECT_EQ("Failure", deliverMessage("sync.out.response.job.getstatus", "nope"));
  // Not operational: dropped with "Success", nothing sent.
  Access::setOperational(*processor, false);
  const std::size_t sentBefore = FakeHost::Get().Sent().size();
  EXPECT_EQ("Success", status(kSyncing));
  EXPECT_EQ(sentBefore, FakeHost::Get().Sent().size());
  EXPECT_EQ(OL_STATE_UNDEFINED, processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).viewState);
}

TEST_F(EngineStatusIntakeTest, StatusesAndProgressOfCloudsThePanelDoesNotListAreDropped) {
  for (int i = 0; i < 3; ++i) {
    const std::string cloudId = "unlisted-" + std::to_string(i);
    EXPECT_EQ("Success", status(EngineStatus(cloudId, "syncing", "transferring")));
    EXPECT_EQ("Success",
              deliverMessage("sync.out.response.job.getstatus", EngineStatus(cloudId, "idle", "complete")));
    deliverMessage("sync.out.notify.job.progress",
                   "<message><cloudid>" + cloudId + "</cloudid><items>1</items><total>2</total></message>");
    EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains(cloudId)) << cloudId;
  }
  EXPECT_TRUE(Access::queue(*processor).order.empty());
  EXPECT_TRUE(sentNamed("UPDATE_VIEW").empty());
}

TEST_F(EngineStatusIntakeTest, StatusWithoutCloudIdIsTheActiveCloudsOrDropped) {
  status("<message><majorstate>syncing</majorstate><minorstate>transferring</minorstate></message>");
  EXPECT_EQ(OL_STATE_SYNCING, processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).viewState);
  EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains(""));

  processor->getOvePrivate().resetUserCloudData();
  resetHost();
  EXPECT_EQ("Success",
            status("<message><majorstate>idle</majorstate><minorstate>complete</minorstate></message>"));
  EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains(""));
  EXPECT_TRUE(Access::queue(*processor).order.empty());
}

TEST_F(EngineStatusIntakeTest, GetstatusAnswersAreSilentUnlessOfflineNoticeAfterUIQuit) {
  const std::string offline = EngineStatus(kPublicCloudId, "stopped", "connectivity");
  Access::setOfflineNoticeOnGetStatus(*processor, true);
  EXPECT_EQ("Success", deliverMessage("sync.out.response.job.getstatus", offline));
  EXPECT_TRUE(Access::offlineNoticeOnGetStatus(*processor));
  deliverMessage("sync.out.response.job.getstatus", offline);
  EXPECT_TRUE(Access::offlineNoticeOnGetStatus(*processor));
  deliverMessage("sync.out.response.job.getstatus", kSyncing);
  EXPECT_FALSE(Access::offlineNoticeOnGetStatus(*processor));

  // Silent: an offline answer changes neither icon nor view.
  resetHost();
  deliverMessage("sync.out.response.job.getstatus", offline);
  EXPECT_TRUE(sentNamed("ChangeNotificationIcon").empty());
  EXPECT_TRUE(sentNamed("UPDATE_VIEW").empty());
}

TEST_F(EngineStatusIntakeTest, QuotaLimitedTwiceNotifiesOnceAndKeepsOneEntry) {
  const std::string quotaFull = EngineStatus(kPublicCloudId, "error", "disk_full");
  for (int round = 0; round < 2; ++round) {
    resetHost();
    status(quotaFull);
    ASSERT_EQ(KestrunStateQuotaLimited,
              processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).kestrunState);
    EXPECT_EQ(round == 0 ? 1u : 0u, TrayNotificationsWith("Storage full")) << round;
    const auto entries = Access::errorList(*processor, kPublicCloudId);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("false", XmlQuery(entries[0], "/error/@isfilelocal"));
    EXPECT_EQ(kPublicCloudId, XmlQuery(entries[0], "/error/@cloudId"));
    if (round == 0) {
      const auto views = payloads("UPDATE_VIEW");
      ASSERT_EQ(1u, views.size());
      EXPECT_EQ("Out of storage", XmlQuery(views[0], "//statusText"));
    }
  }
}

TEST_F(EngineStatusIntakeTest, ItemErrors) {
  const struct {
    const char* name;
    std::string errors;
    size_t entries;
    std::string notice;  // "" for none
    bool view;
  } cases[] = {
      {"sixty plain", ItemErrors(60), 50, "Could not sync several files", true},
      {"one plain", ItemErrors(1), 1, "Could not sync report.pdf", true},
      {"one without slash", ItemErrors(1, "server_err", "x", "report.pdf"), 1, "Could not sync ", true},
      {"transient first", ItemErrors(3, "local_err", "transient_error"), 0, "", false},
      {"disk full stops the visit", ItemErrors(5, "disk_full", "none"), 1, "Storage full", true},
  };
  for (const auto& c : cases) {
    // Leave the error view in between so that each case is a new view.
    status(kSyncing);
    resetHost();
    status(EngineStatus(kPublicCloudId, "idle", "item_errors", c.errors));
    ASSERT_EQ(OL_STATE_SYNC_ERROR, processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).viewState)
        << c.name;
    EXPECT_EQ(c.entries, Access::errorList(*processor, kPublicCloudId).size()) << c.name;
    size_t notices = 0;
    for (const MessageObject& sent : FakeHost::Get().Sent()) {
      if (sent.xmlData.find("TrayNotificationclicked") != std::string::npos) ++notices;
    }
    EXPECT_EQ(c.notice.empty() ? 0u : 1u, notices) << c.name;
    if (!c.notice.empty()) {
      EXPECT_EQ(1u, TrayNotificationsWith(c.notice)) << c.name;
    }
    EXPECT_EQ(c.view ? 1u : 0u, sentNamed("UPDATE_VIEW").size()) << c.name;
    // The container was asked whether its window shows; the icon still changes.
    EXPECT_EQ(1u, sentNamed("IsWindowVisible").size()) << c.name;
    EXPECT_EQ(1u, sentNamed("ChangeNotificationIcon").size()) << c.name;
  }
  const auto entries = Access::errorList(*processor, kPublicCloudId);
  ASSERT_EQ(1u, entries.size());
  EXPECT_EQ("true", XmlQuery(entries[0], "/error/@forceOpenWeb"));
  EXPECT_EQ(kPublicCloudId, XmlQuery(entries[0], "/error/@cloudId"));
}

TEST_F(EngineStatusIntakeTest, PinFollowsWindowAndPanelVisibility) {
  const struct {
    bool panelVisible;
    const char* windowVisible;
    bool pin;
    const char* icon;
  } cases[] = {{true, "true", false, "normal"},
               {true, "false", true, "syncerror"},
               {false, "true", true, "syncerror"}};
  for (const auto& c : cases) {
    status(kSyncing);
    Access::setPanelVisible(*processor, c.panelVisible);
    resetHost();
    FakeHost::Get().SetScript([windowVisible = std::string(c.windowVisible)](const MessageObject& message) {
      FakeHost::Reply reply;
      if (message.message == "IsWindowVisible") reply.text = windowVisible;
      return reply;
    });
    status(EngineStatus(kPublicCloudId, "error", "server_err"));
    EXPECT_EQ(c.pin, Access::pinErrorShown(*processor));
    const auto icons = payloads("ChangeNotificationIcon");
    ASSERT_EQ(1u, icons.size());
    EXPECT_EQ(c.icon, XmlQuery(icons[0], "//iconType"));
    const auto pins = payloads("SET_PIN_STATUS");
    if (c.pin) {
      ASSERT_EQ(1u, pins.size());
      EXPECT_EQ("TRUE", XmlQuery(pins[0], "/data/showError"));
    }
  }
  // Back to syncing takes the pin down.
  resetHost();
  status(kSyncing);
  const auto pins = payloads("SET_PIN_STATUS");
  ASSERT_EQ(1u, pins.size());
  EXPECT_EQ("FALSE", XmlQuery(pins[0], "/data/showError"));
}

TEST_F(EngineStatusIntakeTest, ViewOverrides) {
  // Paused preference: the paused bar with the resume action.
  processor->getPreferencesData().setSyncPreference(kPublicCloudId, "paused");
  status(kSyncing);
  auto bars = payloads("ShowStatusBar");
  ASSERT_EQ(1u, bars.size());
  EXPECT_EQ("Sync paused", XmlQuery(bars[0], "//message"));
  EXPECT_EQ("resume", XmlQuery(bars[0], "//actionType"));
  EXPECT_EQ("OL_STATE_SYNC_PAUSED", XmlQuery(payloads("UPDATE_VIEW")[0], "//currentViewState"));
  EXPECT_EQ("Paused", XmlQuery(payloads("UPDATE_VIEW")[0], "//statusText"));

  // Sync on with an enable on its way: resuming from paused.
  processor->getPreferencesData().setSyncPreference(kPublicCloudId, "on");
  Access::setSyncRequestPending(*processor, kPublicCloudId, true);
  resetHost();
  EXPECT_TRUE(processor->updateViewState("", KestrunStateNone, ""));
  EXPECT_EQ(OL_STATE_RESUMING, processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).viewState);
  EXPECT_EQ("OL_STATE_RESUMING", XmlQuery(payloads("UPDATE_VIEW")[0], "//currentViewState"));

  // Off: SYNC_OFF, the bar hidden.
  processor->getPreferencesData().setSyncPreference(kPublicCloudId, "off");
  resetHost();
  processor->updateViewState("", KestrunStateNone, "");
  EXPECT_EQ(1u, sentNamed("HideStatusBar").size());
  EXPECT_EQ(
      "<?xml version=\"1.0\"?><data><viewUpdate><currentViewState>OL_STATE_SYNC_OFF</currentViewState>"
      "</viewUpdate></data>",
      payloads("UPDATE_VIEW")[0]);
}

TEST_F(EngineStatusIntakeTest, ErrorViewFromShowViewWithoutStatusReturnsFalse) {
  status(EngineStatus(kPublicCloudId, "error", "server_err"));
  resetHost();
  EXPECT_FALSE(processor->updateViewState("", KestrunStateNone, ""));
  EXPECT_EQ(1u, sentNamed("HideStatusBar").size());
  EXPECT_EQ(1u, sentNamed("IsWindowVisible").size());
  EXPECT_TRUE(sentNamed("UPDATE_VIEW").empty());
  EXPECT_TRUE(sentNamed("ChangeNotificationIcon").empty());
}

// Statuses that the host delivers while the drainer is inside a send of its
// own status (here the container's "IsWindowVisible" question).
class DrainerSendTest : public EngineStatusTest {
 protected:
  // Runs `during` inside the first "IsWindowVisible" send, then answers as
  // the fixture's host does.
  void duringTheDrainersSend(std::function<void()> during) {
    // Statuses of clouds the panel does not list are dropped.
    deliverMessage("UserContextData", PrivateCloudsContext({"cloud-b", "cloud-c"}));
    processor->getPreferencesData().setSyncPreference("cloud-b", "on");
    FakeHost::Get().SetScript([this, during = std::move(during)](const MessageObject& message) {
      if (message.message == "IsWindowVisible" && !fired) {
        fired = true;
        during();
      }
      FakeHost::Reply reply;
      if (message.xmlData.find("showTrayNotifications") != std::string::npos) reply.text = "1";
      return reply;
    });
  }
  // Whether the drainer's send came.
  bool fired = false;
  KestrunState stateOf(const std::string& cloudId) {
    return processor->getDisplayData().cloudDisplayMap.get(cloudId).kestrunState;
  }
};

// Three statuses of the active cloud queue up while another cloud's status
// is processed: the active cloud is processed once, with the newest text.
TEST_F(DrainerSendTest, AQueuedCloudIsProcessedOnceWithItsNewestStatus) {
  duringTheDrainersSend([this] {
    status(EngineStatus(kPublicCloudId, "error", "server_err"));
    status(EngineStatus(kPublicCloudId, "syncing", "transferring"));
    status(EngineStatus(kPublicCloudId, "idle", "complete"));
    EXPECT_EQ(std::vector<std::string>{kPublicCloudId}, Access::queue(*processor).order);
  });
  status(EngineStatus("cloud-b", "error", "server_err"));
  ASSERT_TRUE(fired);
  EXPECT_EQ(KestrunStateSyncServerError, stateOf("cloud-b"));
  EXPECT_EQ(KestrunStateSyncOk, stateOf(kPublicCloudId));
  const auto views = payloads("UPDATE_VIEW");
  ASSERT_EQ(1u, views.size());
  EXPECT_EQ("OL_STATE_SYNCED", XmlQuery(views[0], "//currentViewState"));
}

// A sign-out while the drainer is inside a send empties the queue but leaves
// the drainer its flag: a status of the next sign-in waits for that drainer
// instead of being processed by a second one meanwhile.
TEST_F(DrainerSendTest, ASignOutDuringTheDrainersSendKeepsOneDrainer) {
  duringTheDrainersSend([this] {
    status(EngineStatus(kPublicCloudId, "idle", "complete"));
    deliverMessage("SignedOut", "");
    EXPECT_TRUE(Access::queue(*processor).order.empty());
    EXPECT_TRUE(Access::queue(*processor).busy);
    // The next user's clouds and status.
    deliverMessage("UserContextData", PrivateCloudsContext({"cloud-b", "cloud-c"}));
    Access::setOperational(*processor, true);
    processor->getPreferencesData().setSyncPreference("cloud-c", "on");
    status(EngineStatus("cloud-c", "syncing", "transferring"));
    EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains("cloud-c"));
  });
  status(EngineStatus("cloud-b", "error", "server_err"));
  ASSERT_TRUE(fired);
  EXPECT_EQ(KestrunStateSyncing, stateOf("cloud-c"));
  // The public cloud's status belonged to the user who left.
  EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains(kPublicCloudId));
  EXPECT_FALSE(Access::queue(*processor).busy);
}

// A processor whose container question ("IsPanelHidden") runs a test's step
// first.
class HookedProcessor : public TessalyBLMessageProcessor {
 public:
  bool isPanelUIHidden() override {
    ++questions;
    if (onQuestion) onQuestion(questions);
    return false;
  }
  std::function<void(int)> onQuestion;
  int questions = 0;
};

class HookedStatusTest : public EngineStatusTest {
 protected:
  HookedStatusTest() { processor = std::make_unique<HookedProcessor>(); }
  HookedProcessor& hooked() { return static_cast<HookedProcessor&>(*processor); }
};

// The user signs out (and the next one is signed in) while a status waits
// for the container's answer on whether the panel is operational: the
// status belongs to the sign-in that ended and is dropped.
TEST_F(HookedStatusTest, AStatusOfASignInThatEndedIsDropped) {
  hooked().onQuestion = [this](int question) {
    if (question != 1) return;
    deliverMessage("SignedOut", "");
    Access::setOperational(*processor, true);
  };
  EXPECT_EQ("Success", status(kSyncing));
  EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains(kPublicCloudId));
  EXPECT_TRUE(sentNamed("UPDATE_VIEW").empty());
  // The next status is the current sign-in's.
  hooked().onQuestion = nullptr;
  status(kSyncing);
  EXPECT_EQ(KestrunStateSyncing,
            processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).kestrunState);
}

// A drainer whose processing throws still gives up its flag: the next
// status gets a drainer of its own.
TEST_F(HookedStatusTest, ADrainerThatThrowsReleasesTheQueue) {
  hooked().onQuestion = [](int question) {
    if (question == 2) throw std::runtime_error("no container");
  };
  EXPECT_ANY_THROW(status(kSyncing));
  EXPECT_FALSE(Access::queue(*processor).busy);
  hooked().onQuestion = nullptr;
  status(EngineStatus(kPublicCloudId, "idle", "complete"));
  EXPECT_EQ(KestrunStateSyncOk, processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).kestrunState);
}

}  // namespace
