/*
 * Checks the processor's preference state against a real store, a scripted preferences applet and
 * a temporary home folder. The tests follow a value between its places: the legacy switches, the
 * store, the copy in memory and the UI message. Flags are set directly through the access class to
 * reach states that would otherwise need a whole sign-in. The last test sends every message of the
 * handler table through the processor, with a fake clock moved on by a second thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "panel/prefs/PreferencesTestSupport_test.h"
#include "testsupport/FakeClock.h"

namespace {

using Access = PreferencesTestAccess;

// The test home plays the part of the Application Support folder, so this path must match the one
// that LegacyPreferenceFilePath builds.
class PreferenceStateTest : public PreferencesTest {
 protected:
  std::string LegacyFile() const {
    return home.path() + "/Vantrel/Yarrow/com.vantrel.vov.files.default.prefs";
  }
};

TEST_F(PreferenceStateTest, WithoutTheLegacyFileNoLegacyPreferenceIsRead) {
  // A recognisable start value shows that the call leaves out alone when it returns false.
  std::string out = "untouched";
  EXPECT_FALSE(processor->getFileSyncPrefValIfExists(out));
  EXPECT_EQ("untouched", out);
  // The file's existence is checked before any read, so the applet is not asked at all.
  EXPECT_TRUE(sentNamed("GetValue").empty());
}

TEST_F(PreferenceStateTest, TheLegacyFileMakesTheGlobalSwitchesDecide) {
  // The content does not matter, since the code under test only asks whether the file exists.
  std::ofstream(LegacyFile()) << "not read";
  // Anything but "ON" gives "off" whatever the state is; with "ON", anything but "RESUMED" gives
  // "paused", the empty answer included.
  static const struct {
    const char* fileSync;
    const char* fileSyncState;
    const char* expected;
  } cases[] = {
      {"ON", "RESUMED", "on"},  {"ON", "PAUSED", "paused"}, {"ON", "", "paused"},
      {"on", "RESUMED", "off"}, {"OFF", "RESUMED", "off"},  {"", "RESUMED", "off"},
  };
  for (const auto& c : cases) {
    Store("fileSync", c.fileSync);
    Store("fileSyncState", c.fileSyncState);
    // Each case starts with an empty message record, so the two reads checked after the loop are
    // those of the last case alone.
    FakeHost::Get().Reset();
    Script();
    std::string out;
    EXPECT_TRUE(processor->getFileSyncPrefValIfExists(out));
    EXPECT_EQ(c.expected, out) << c.fileSync << " " << c.fileSyncState;
  }
  // The state is read first, both globally with their defaults.
  const auto reads = sentNamed("GetValue");
  ASSERT_EQ(2u, reads.size());
  EXPECT_EQ(
      "<?xml version=\"1.0\"?><q7prefs><appID>com.vantrel.vov.files</appID><key>fileSyncState</key>"
      "<default>RESUMED</default><encrypted>false</encrypted><global>true</global></q7prefs>",
      reads[0].xmlData);
  EXPECT_EQ("fileSync", XmlQuery(reads[1].xmlData, "/q7prefs/key"));
  EXPECT_EQ("ON", XmlQuery(reads[1].xmlData, "/q7prefs/default"));
  EXPECT_EQ("true", XmlQuery(reads[1].xmlData, "/q7prefs/global"));
}

TEST_F(PreferenceStateTest, ASyncPreferenceGoesToMemoryAndStoreAndToTheUIForTheActiveCloudOnly) {
  ListPrivateClouds();
  // Both clouds get a row with status "off" first, so the values read back below can only come
  // from the calls under test.
  AddCloud(kPublicCloudId, "Orvane", home.path() + "/Orvane Files", "off");
  AddCloud("cloud-a", "A", home.path() + "/Orvane Files (A)", "off");
  FakeHost::Get().Reset();

  processor->setUserPreferenceIsFileSyncOn(kPublicCloudId, "paused");
  const auto told = sentNamed("ChangeSyncPreference");
  ASSERT_EQ(1u, told.size());
  EXPECT_EQ("Tessaly_UI", told[0].targetID);
  EXPECT_EQ("1.0", told[0].targetVersion);
  EXPECT_FALSE(told[0].isAsync);
  EXPECT_EQ("<?xml version=\"1.0\"?><data><syncPreference>paused</syncPreference></data>", told[0].xmlData);

  processor->setUserPreferenceIsFileSyncOn("cloud-a", "on");
  // The count is still one: cloud-a is not the active cloud, so its change is not told to the UI.
  EXPECT_EQ(1u, sentNamed("ChangeSyncPreference").size());

  // The store and the copy in memory are checked separately, because the setter writes them in two
  // independent steps.
  std::string status;
  ASSERT_TRUE(
      processor->getFileSyncDataManager()->getCurrentUserSyncStatusForCloudID(kPublicCloudId, status));
  EXPECT_EQ("paused", status);
  ASSERT_TRUE(processor->getFileSyncDataManager()->getCurrentUserSyncStatusForCloudID("cloud-a", status));
  EXPECT_EQ("on", status);
  EXPECT_EQ("paused", processor->getPreferencesData().syncPreference(kPublicCloudId));
  EXPECT_TRUE(processor->getPreferencesData().isSyncOn("cloud-a"));
}

TEST_F(PreferenceStateTest, RefreshTakesWhatTheStoreHasAndKeepsWhatItLacks) {
  ListPrivateClouds();
  const std::string folderA = home.path() + "/Orvane Files (A)";
  AddCloud("cloud-a", "A", folderA, "paused");
  PreferencesData& data = processor->getPreferencesData();
  // cloud-b is listed but has no row in the store, so these values exist in memory only and must
  // outlive the refresh.
  data.setSyncPreference("cloud-b", "on");
  data.setFolderLocation("cloud-b", "/kept");
  Store("files.general.showTrayNotifications", "1");

  // Before the sign-in work the refresh does nothing.
  EXPECT_TRUE(processor->refreshPreferencesAndSetSyncState());
  // The store already says "paused", but memory still gives "off", the reading for a cloud without
  // a preference.
  EXPECT_EQ("off", data.syncPreference("cloud-a"));
  Access::setSignInTasksDone(*processor, true);
  EXPECT_TRUE(processor->refreshPreferencesAndSetSyncState());

  EXPECT_EQ("paused", data.syncPreference("cloud-a"));
  EXPECT_EQ(folderA, data.cloudPreference("cloud-a").folderLocation);
  EXPECT_EQ("on", data.syncPreference("cloud-b"));
  EXPECT_EQ("/kept", data.cloudPreference("cloud-b").folderLocation);
  EXPECT_TRUE(data.osNotificationPrefOn());

  // Only the exact "1" allows tray notifications; no answer reads as off.
  for (const char* reply : {"0", "", "true"}) {
    Store("files.general.showTrayNotifications", reply);
    // Calls the refresh itself, which does not depend on the sign-in flag.
    EXPECT_TRUE(processor->getAllPreferences());
    EXPECT_FALSE(data.osNotificationPrefOn()) << reply;
  }
}

TEST_F(PreferenceStateTest, PreferencesAreDisabledUntilThePanelCanSync) {
  // Private clouds enabled but none available: disabled, also after sign-in.
  Access::setPrivateCloudsEnabled(*processor, true);
  Access::setPanelEnabled(*processor, false);
  Access::setPostSignInStarted(*processor, true);
  EXPECT_TRUE(processor->isFilesPreferencesDisabled());

  ListPrivateClouds();  // private clouds are now enabled and listed
  // Each disabled row differs in a single flag from the enabled row of its mode, the first row
  // with private clouds and the fifth without, so it shows that this flag alone disables the view.
  static const struct {
    bool frozen, masked, privateClouds, panelEnabled, postSignIn, disabled;
  } cases[] = {
      {false, false, true, true, true, false},  {true, false, true, true, true, true},
      {false, true, true, true, true, true},    {false, false, true, true, false, true},
      {false, false, false, true, true, false}, {false, false, false, false, true, true},
      {false, false, false, true, false, true},
  };
  // All five flags are set anew for each case, so no row depends on the one before it.
  for (const auto& c : cases) {
    Access::setPanelFrozen(*processor, c.frozen);
    Access::setPanelMasked(*processor, c.masked);
    Access::setPrivateCloudsEnabled(*processor, c.privateClouds);
    Access::setPanelEnabled(*processor, c.panelEnabled);
    Access::setPostSignInStarted(*processor, c.postSignIn);
    EXPECT_EQ(c.disabled, processor->isFilesPreferencesDisabled())
        << c.frozen << c.masked << c.privateClouds << c.panelEnabled << c.postSignIn;
  }
}

TEST_F(PreferenceStateTest, OnlyListedCloudsAreKnown) {
  EXPECT_TRUE(processor->isKnownCloud(kPublicCloudId));
  EXPECT_FALSE(processor->isKnownCloud("cloud-a"));
  EXPECT_FALSE(processor->isKnownCloud(""));
  ListPrivateClouds();
  EXPECT_TRUE(processor->isKnownCloud("cloud-a"));
  // The id must match as a whole; one that merely begins with a listed id is unknown.
  EXPECT_FALSE(processor->isKnownCloud("cloud-a/../x"));
}

}  // namespace

// As the flag is cleared before SetUp runs, the user is signed in and the store open, but no cloud
// has been made active.
class NoCloudActiveStateTest : public PreferencesTest {
 protected:
  NoCloudActiveStateTest() { activatePublicCloud = false; }
};

// Messages of the handler table that name no cloud fall back to the active
// cloud; while there is none, none of them leaves a preference record under
// the empty id.
TEST_F(NoCloudActiveStateTest, MessagesWithoutACloudMakeNoRecordForTheEmptyId) {
  // Declared before the object that puts it to use, so it is also destroyed after it.
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock useClock(clock);
  std::atomic<bool> done{false};
  // The bounded waits some handlers make pass at once.
  std::thread ticker([&] {
    // Moves the fake time on by a second per turn until the test is done, so a handler waiting on
    // this clock reaches its limit without real delay.
    while (!done.load()) {
      clock.advance(std::chrono::seconds(1));
      std::this_thread::yield();
    }
  });
  std::vector<std::string> madeRecord;
  // Before the sign-in work, and once the panel is operational.
  for (const bool operational : {false, true}) {
    Access::setSignInTasksDone(*processor, operational);
    Access::setEngineRunning(*processor, operational);
    // Takes the rows from the table itself, so a handler added later is covered without a change
    // here.
    for (const auto& row : TessalyBLMessageProcessor::HandlerTable()) {
      // One payload is well-formed but names no cloud, the other is not XML at all; handlers may
      // take different paths to their fallback for the two.
      for (const char* payload : {"<message><requestid>r</requestid></message>", ""}) {
        MessageObject message;
        message.sourceID = "Asking_Applet";
        message.sourceVersion = "2.0";
        message.message = row.name;
        message.xmlData = payload;
        AppletMessageOutput output;
        processor->processMessage(message.message, message.xmlData, output, message);
        // Looks for the key with count, which does not add an entry itself.
        if (processor->getPreferencesData().cloudPreferences().count("") != 0) {
          madeRecord.push_back(std::string(operational ? "operational: " : "") + row.name + " [" + payload +
                               "]");
          // Removes the record at once, so that the following messages are not blamed for it.
          processor->getPreferencesData().clearCloudPreferences();
        }
      }
    }
  }
  // The thread uses done and clock by reference, so it must be stopped and joined before they go
  // out of scope; destroying a thread that is still joinable would end the program.
  done = true;
  ticker.join();
  // Comparing the whole list with an empty one makes a failure print the messages and payloads
  // concerned.
  EXPECT_EQ(std::vector<std::string>(), madeRecord);
}
