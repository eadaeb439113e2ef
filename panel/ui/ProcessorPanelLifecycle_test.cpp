/*
 * Drives the panel's lifecycle handlers and its readiness predicates against a fake host. A test
 * sets the processor's inner flags through `Access`, then delivers a message by name or calls the
 * method directly. It checks the answer, the flags left behind and the messages the fake host
 * recorded. That record grows until Reset(), so tests clear it between phases to count only the
 * messages of the step in hand. The lifecycle tests run on a fake clock, while the predicate tests
 * need none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "panel/prefs/PreferencesTestSupport_test.h"
#include "panel/ui/UISessionTestAccess_test.h"
#include "store/cloud/CloudProperties.h"
#include "testsupport/FakeClock.h"

namespace {

using Access = UISessionTestAccess;
class LifecycleTest : public PreferencesTest {
 protected:
  // The job requests' bounded waits for the engine run on it.
  tessaly::testing::FakeClock clock;
  // Declared after `clock` because members are built in order and destroyed in reverse: the clock
  // exists before it is installed and outlives its use.
  tessaly::testing::ScopedClock useClock{clock};
};

TEST_F(LifecycleTest, TheEngineLaunchForgetsTheObserverAndItsEndChangesOnlyTheRunningFlag) {
  Access::setObserverId(*processor, "observer-1");
  // Lowered first, so that the true seen below can come only from the launch.
  Access::selfUpdateAllowed(*processor) = false;
  ASSERT_EQ("Success", deliverMessage("kestrunLaunched", "<data/>"));
  EXPECT_TRUE(Access::selfUpdateAllowed(*processor));
  EXPECT_TRUE(Access::ui(*processor).engineRunning);
  EXPECT_EQ("", Access::observerId(*processor));

  // A second id is needed because the launch has cleared the first; the end of the engine must
  // leave this one alone.
  Access::setObserverId(*processor, "observer-2");
  Access::view(*processor).setStatusBarShown(true);
  Access::setJob(*processor, kPublicCloudId, "on");
  // Drops the messages of the launch, so the empty list at the end shows that the termination
  // itself sends nothing.
  FakeHost::Get().Reset();
  ASSERT_EQ("Success", deliverMessage("kestrunTerminated", "<data/>"));
  EXPECT_FALSE(Access::ui(*processor).engineRunning);
  EXPECT_EQ("observer-2", Access::observerId(*processor));
  EXPECT_TRUE(Access::view(*processor).statusBarShown());
  EXPECT_EQ("on", Access::job(*processor, kPublicCloudId));
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
}

TEST_F(LifecycleTest, FreezingHoldsThePanelAndTellsTheUIAroundTheInstall) {
  // With the user signed in and the engine running, the frozen flag alone decides the two
  // isPanelOperational() checks: false after the freeze, true after the thaw.
  Access::signIn(*processor).signInTasksDone = true;
  Access::ui(*processor).engineRunning = true;
  ASSERT_TRUE(processor->freezePanel());
  EXPECT_TRUE(Access::ui(*processor).panelFrozen);
  EXPECT_FALSE(processor->isPanelOperational());
  const auto hide = sentNamed("HideSpinnerOnSpinnerScreen");
  ASSERT_EQ(1u, hide.size());
  EXPECT_EQ("Tessaly_UI", hide[0].targetID);
  EXPECT_TRUE(hide[0].isAsync);
  EXPECT_EQ("<data></data>", hide[0].xmlData);
  EXPECT_EQ(1u, sentNamed("HideStatusBar").size());
  const auto icons = sentNamed("ChangeNotificationIcon");
  ASSERT_EQ(1u, icons.size());
  EXPECT_EQ("normal", XmlQuery(icons[0].xmlData, "//iconType"));

  // The freeze's messages are cleared here, so the counts below belong to the thaw.
  FakeHost::Get().Reset();
  Script();
  // Nobody answers the destroys of the thaw: their waits run to their bound.
  clock.setWaitsTimeOutAtOnce(true);
  ASSERT_TRUE(processor->unFreezePanel());
  EXPECT_FALSE(Access::ui(*processor).panelFrozen);
  const auto show = sentNamed("ShowSpinnerOnSpinnerScreen");
  ASSERT_EQ(1u, show.size());
  EXPECT_EQ("<data></data>", show[0].xmlData);
  EXPECT_TRUE(processor->isPanelOperational());
}

TEST_F(LifecycleTest, ShuttingDownClosesTheStore) {
  ASSERT_EQ("Success", deliverMessage("ShuttingDown", ""));
  EXPECT_TRUE(Access::ui(*processor).shuttingDown);
  std::string status;
  // The manager is still there after the shut-down, but its lookup reports failure.
  EXPECT_FALSE(
      processor->getFileSyncDataManager()->getCurrentUserSyncStatusForCloudID(kPublicCloudId, status));
}

// Each stage removes one reason for "false": first no record exists, then the record points to a
// folder that is not on disk, and at last both are there and the answer turns to "true".
TEST_F(LifecycleTest, TheSyncFolderCanBeOpenedOnlyWhenItsStoredLocationExists) {
  ListPrivateClouds();
  processor->setUserPreferenceActiveCloud("cloud-a", "A");
  EXPECT_EQ("false", deliverMessage("CanOpenOVFFolder", "")) << "no stored location";
  std::string folder = home.path() + "/A";
  ASSERT_TRUE(processor->getFileSyncDataManager()->addNewRecordinFoldersTable("cloud-a", "A", folder, "on"));
  EXPECT_EQ("false", deliverMessage("CanOpenOVFFolder", "")) << "the folder is not on disk";
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  EXPECT_EQ("true", deliverMessage("CanOpenOVFFolder", ""));
  EXPECT_EQ("Success", deliverMessage("OpenOVFFolder", ""));
}

class LifecycleWithoutActiveCloudTest : public PreferencesTest {
 protected:
  // GoogleTest runs the constructor before SetUp(), so the choice is in place before any set-up
  // step there.
  LifecycleWithoutActiveCloudTest() { activatePublicCloud = false; }
};

TEST_F(LifecycleWithoutActiveCloudTest, NoActiveCloudHasNoFolderToOpen) {
  EXPECT_EQ("false", deliverMessage("CanOpenOVFFolder", ""));
  // Opening reports "Success" even with no cloud to open, unlike the question above, which answers
  // "false".
  EXPECT_EQ("Success", deliverMessage("OpenOVFFolder", ""));
}

TEST_F(LifecycleTest, ACloudSwitchForgetsTheCloudsViewAndHidesTheStatusBar) {
  Access::view(*processor).setStatusBarShown(true);
  // Starts from non-zero values, so the zeros read at the end can only come from the reset.
  Access::setLastViewSent(*processor, "cloud-a", {8, 100, 50});
  processor->resetStateOnCloudSwitch("cloud-a");
  EXPECT_EQ(1u, sentNamed("HideStatusBar").size());
  EXPECT_FALSE(Access::view(*processor).statusBarShown());
  const CloudDisplayRecord record = processor->getDisplayData().cloudDisplayMap.get("cloud-a");
  EXPECT_EQ(OL_STATE_UNDEFINED, record.viewState);
  EXPECT_EQ(0, record.totalSpace);
  const LastViewSent view = Access::lastViewSent(*processor).at("cloud-a");
  EXPECT_EQ(0, view.viewState);
  EXPECT_EQ(0, view.usedSpace);
}

// ---- Predicates -----------------------------------------------------------------

// The panel's readiness flags and the container's answer to "IsPanelHidden".
struct Readiness {
  // The rows below fill these by position: {true, true, true, false, false, "false"} is a
  // signed-in user with a running engine and a frozen panel.
  bool signedIn, engine, frozen, masked, hiddenFlag;
  const char* containerHidden;
};

class PredicatesTest : public PreferencesTest {
 protected:
  void Apply(const Readiness& r) {
    Access::signIn(*processor).signInTasksDone = r.signedIn;
    Access::ui(*processor).engineRunning = r.engine;
    Access::ui(*processor).panelFrozen = r.frozen;
    Access::signIn(*processor).panelMasked = r.masked;
    Access::signIn(*processor).panelHidden = r.hiddenFlag;
    // The script runs after Apply() has returned, when `r` may be gone, so the lambda keeps its
    // own copy of the answer.
    const std::string answer = r.containerHidden;
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript([answer](const MessageObject& message) {
      // Any message other than the question gets an empty reply.
      return FakeHost::Reply{message.message == "IsPanelHidden" ? answer : ""};
    });
  }
};

// `questions` shows where the evaluation stops. A failing flag gives 0, since the container is not
// asked at all; with all four flags passing it is 1. "TRUE" leaves the panel operational because
// only the exact text "true" counts as hidden, and a set `panelHidden` makes it false even when
// the container says "false".
TEST_F(PredicatesTest, ThePanelIsOperationalOnlyWhenEveryTestPassesAndAsksTheContainerLast) {
  struct Case {
    Readiness r;
    bool operational;
    size_t questions;
  } cases[] = {
      {{true, true, false, false, false, "false"}, true, 1},
      {{true, true, false, false, false, "TRUE"}, true, 1},
      {{true, true, false, false, false, "true"}, false, 1},
      {{true, true, false, false, true, "false"}, false, 1},
      {{false, true, false, false, false, "false"}, false, 0},
      {{true, false, false, false, false, "false"}, false, 0},
      {{true, true, true, false, false, "false"}, false, 0},
      {{true, true, false, true, false, "false"}, false, 0},
  };
  for (const Case& c : cases) {
    Apply(c.r);
    // The pointer difference prints the index of the failing row.
    EXPECT_EQ(c.operational, processor->isPanelOperational()) << &c - cases;
    const auto questions = sentNamed("IsPanelHidden");
    ASSERT_EQ(c.questions, questions.size()) << &c - cases;
    // Rows that stop early sent no question, so there is no first element to read.
    if (c.questions == 0) continue;
    EXPECT_EQ("Q7Container_BL", questions[0].targetID);
    EXPECT_EQ(processor->getAppletVersion(), questions[0].targetVersion);
    EXPECT_EQ(processor->getAppletID(), questions[0].xmlData);
    EXPECT_FALSE(questions[0].isAsync);
  }
}

// The tests run in the order sign-in, engine, freeze, and the first failure names the error. The
// second row fails all three and still reports "SignInPending"; the third has its engine down and
// is frozen, and reports the engine.
TEST_F(PredicatesTest, TheOperationalAnswerToOtherAppletsNamesTheFirstFailingTest) {
  struct Case {
    bool signedIn, engine, frozen;
    bool operational;
    const char *id, *text;
  } cases[] = {
      {true, true, false, true, "", ""},
      {false, false, true, false, "SignInPending", "User is not signed in"},
      {true, false, true, false, "UnresponsivePlugin", "Kestrun is not running"},
      {true, true, true, false, "NotOperational", "Self-Update is pending"},
  };
  for (const Case& c : cases) {
    // Masked and hidden are set in every row, yet the first one is still operational: this
    // predicate doesn't look at them.
    Apply({c.signedIn, c.engine, c.frozen, true, true, "true"});
    // New strings for each row, because a successful call leaves both untouched and the first row
    // expects them empty.
    std::string id, text;
    EXPECT_EQ(c.operational, processor->isTessalyOperationalEx(id, text)) << c.id;
    EXPECT_EQ(c.id, id);
    EXPECT_EQ(c.text, text);
    // It never asks the container.
    EXPECT_TRUE(sentNamed("IsPanelHidden").empty());
  }
}

// A set mask flag wins outright. Otherwise, with private clouds enabled, the panel is masked only
// when no cloud is listed; without them it is masked when the panel is disabled.
TEST_F(PredicatesTest, MaskingFollowsTheContainerThenTheCloudsThenTheUserContext) {
  struct Case {
    bool masked, privateClouds, enabled;
    bool expected;
  } cases[] = {
      {true, false, true, true},
      {false, false, true, false},
      {false, false, false, true},
      // Private clouds with none listed, and no public cloud while the panel
      // is disabled.
      {false, true, false, true},
  };
  for (const Case& c : cases) {
    Access::signIn(*processor).panelMasked = c.masked;
    Access::signIn(*processor).privateCloudsEnabled = c.privateClouds;
    Access::signIn(*processor).panelEnabled = c.enabled;
    EXPECT_EQ(c.expected, processor->isTessalyMasked()) << &c - cases;
  }
  // The flags now equal those of the last row, but clouds are listed, so the result flips to
  // unmasked although the panel is still disabled.
  ListPrivateClouds();
  Access::signIn(*processor).privateCloudsEnabled = true;
  Access::signIn(*processor).panelMasked = false;
  Access::signIn(*processor).panelEnabled = false;
  EXPECT_FALSE(processor->isTessalyMasked());
}

// A "true" from the container hides the UI even with the flag down. Other replies, such as "True"
// or an empty one, leave the decision to `panelHidden`.
TEST_F(PredicatesTest, TheUIIsHiddenWhenTheContainerSaysExactlyTrueElseByTheUserContext) {
  struct Case {
    const char* answer;
    bool flag, hidden;
  } cases[] = {
      {"true", false, true},  {"false", false, false}, {"", false, false},
      {"True", false, false}, {"false", true, true},   {"", true, true},
  };
  for (const Case& c : cases) {
    Apply({true, true, false, false, c.flag, c.answer});
    EXPECT_EQ(c.hidden, processor->isPanelUIHidden()) << c.answer << " " << c.flag;
  }
}

}  // namespace
