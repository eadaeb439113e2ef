// Test support for the folder manager: a stand-in for the processor's
// services, and a fixture with a temporary home, a real store, real container
// and command-center clients on the fake host, and a fake clock.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/container/ContainerClient.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "applet/runtime/PeerApplets.h"
#include "store/db/FileSyncDataManager.h"
#include "store/db/StoreTestSupport.h"
#include "sync/folders/FolderManager.h"
#include "sync/folders/FolderManagerServices.h"
#include "testsupport/FakeClock.h"
#include "testsupport/FakeHost.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

namespace folders_testing {

inline constexpr char kPublic[] = "00000000-0000-0000-0000-000000000000";
inline constexpr char kTeam[] = "11111111-1111-1111-1111-111111111111";
inline constexpr char kDesign[] = "22222222-2222-2222-2222-222222222222";

// The processor's side as far as the folder manager sees it. Every call
// other than the engine send is kept in `events()` as one line, e.g.
// "ShowFolderCreationFailedDialog Orvane Files|/home|<id>|MoveFailure".
// The job-destruction mark behaves like the processor's: destroyAllJobs
// clears it before `onDestroySent` runs (the engine's answer may come
// during that call, or later from another thread through
// answerJobDestroyed); without `onDestroySent` the engine answers at once.
class RecordingFolderServices : public FolderManagerServices {
 public:
  RecordingFolderServices() {
    init = FakeHost::Record();
    gateway.registerHost(&init);
  }

  // Set before the folder manager runs.
  std::string active = kPublic;
  std::list<std::string> cloudIds{kPublic, kTeam};
  std::map<std::string, std::string> names{{kPublic, "Orvane"}, {kTeam, "Team"}};
  bool jobsExist = true;
  // Runs on the destroying thread once the mark is cleared.
  std::function<void()> onDestroySent;

  ExternalGatewayBase& hostGateway() { return gateway; }

  // The engine's answer to a destroy: sets the mark and wakes the waiter.
  void answerJobDestroyed() {
    {
      std::lock_guard<std::mutex> guard(jobMutex);
      jobDestroyed = true;
    }
    jobCondition.notify_all();
  }

  std::string activeCloudId() override { return active; }
  std::list<std::string> cloudIdList() override { return cloudIds; }
  bool cloudNameForCloudId(const std::string& cloudId, std::string& name) override {
    const auto found = names.find(cloudId);
    if (found == names.end()) return false;
    name = found->second;
    return true;
  }
  void setSyncFolderLocationForCloudId(const std::string& cloudId, const std::string& path) override {
    std::lock_guard<std::mutex> guard(mutex);
    folderLocations[cloudId] = path;
  }
  std::string directoryChangingText() override { return "Changing the folder"; }
  TransferRates transferRates() override {
    std::lock_guard<std::mutex> guard(mutex);
    return rates;
  }
  void setDownloadDataRate(const std::string& rate) override {
    std::lock_guard<std::mutex> guard(mutex);
    rates.download = rate;
  }
  void setUploadDataRate(const std::string& rate) override {
    std::lock_guard<std::mutex> guard(mutex);
    rates.upload = rate;
  }
  bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) override {
    return client.sendMessageToKestrun(message, xmlData);
  }
  bool sendAnalyticsEvent(Analytics::RQXEvent& event) override {
    record("analytics " + event.eventCode);
    return true;
  }
  std::string appletInstanceId() override { return "instance-7"; }
  void ShowFolderCreationFailedDialog(const std::string& name, const std::string& location,
                                      const std::string& cloudId, const std::string& reason) override {
    record("ShowFolderCreationFailedDialog " + name + "|" + location + "|" + cloudId + "|" + reason);
  }
  void showCleanUpFailedDialogAfterMove(const std::string& path) override {
    record("showCleanUpFailedDialogAfterMove " + path);
  }
  void setSelfUpdateAllowed(bool allowed) override { record(allowed ? "selfUpdate on" : "selfUpdate off"); }
  bool destroyAllJobs(bool forgetJobs) override {
    record(std::string("destroyAllJobs forget=") + (forgetJobs ? "1" : "0"));
    if (!jobsExist) return false;
    {
      std::lock_guard<std::mutex> guard(jobMutex);
      jobDestroyed = false;
    }
    if (onDestroySent) {
      onDestroySent();
    } else {
      answerJobDestroyed();
    }
    return true;
  }
  bool waitForJobsDestroyed(const std::set<std::string>& /*cloudIds*/,
                            platform::Clock::duration bound) override {
    std::unique_lock<std::mutex> lock(jobMutex);
    const bool confirmed = jobDestroyed || platform::CurrentClock().waitFor(lock, jobCondition, bound,
                                                                            [this] { return jobDestroyed; });
    lock.unlock();
    record(std::string("waitForJobDestroyed ") + (confirmed ? "confirmed" : "timed out"));
    return confirmed;
  }
  void resumeAllExistingJobs() override { record("resumeAllExistingJobs"); }
  void forgetJobForCloudId(const std::string& cloudId) override { record("forgetJobForCloudId " + cloudId); }
  bool createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                    const std::string& requestId) override {
    record("createAndEnableJobForCloudId " + cloudId + " enable=" + (enable ? "1" : "0") +
           " id=" + requestId);
    return true;
  }

  std::vector<std::string> events() {
    std::lock_guard<std::mutex> guard(mutex);
    return recorded;
  }
  std::map<std::string, std::string> locations() {
    std::lock_guard<std::mutex> guard(mutex);
    return folderLocations;
  }
  void record(const std::string& event) {
    std::lock_guard<std::mutex> guard(mutex);
    recorded.push_back(event);
  }

 private:
  InitializationStructure init{};
  ExternalGatewayBase gateway;
  CmdCntrClient client{&gateway, {"Tessaly_BL", "1.0", "instance-7"}};
  std::mutex mutex;
  std::vector<std::string> recorded;
  std::map<std::string, std::string> folderLocations;
  TransferRates rates{"max", "max"};
  std::mutex jobMutex;
  std::condition_variable jobCondition;
  bool jobDestroyed = true;
};

// The permission bits of `path`; -1 when it cannot be read.
inline int ModeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// A temporary home with the store's folder beside it, a real store whose
// current user is "user-1", and a folder manager wired to the fake host. The
// opener is /bin/true, so nothing really opens.
class FolderManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    AppletLog::SetLogFunction(&FakeHost::Log);
    home = root.path() + "/home";
    const std::string yarrow = root.path() + "/yarrow";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(yarrow);
    env.set("HOME", home)
        .set("XDG_DATA_HOME", root.path() + "/data")
        .set("TESSALY_CONSOLE_USER", nullptr)
        .set("TESSALY_OPENER", "/bin/true");
    dbPath = yarrow + "/filesync.db";
    store = std::make_unique<FileSyncDataManager>(storeServices, yarrow);
    ASSERT_TRUE(store->initDataManager());
    store->setCurrentLoggedInUser(profile);
    folders.initialize(store.get(), &container, &cmdCntr);
  }
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }

  // Signs the user in with the services' clouds and makes each cloud's
  // folder on disk.
  void signIn() {
    std::map<std::string, std::string> clouds;
    for (const std::string& id : services.cloudIds) clouds[id] = services.names[id];
    ASSERT_TRUE(folders.init(profile, clouds, "B1"));
    for (const std::string& id : services.cloudIds) {
      std::string path;
      ASSERT_TRUE(folders.getOVFFolderLocation(id, path)) << id;
    }
  }
  // The cloud's stored folder; "" without one.
  std::string stored(const std::string& cloudId) {
    std::string path;
    store->getCurrentUserSyncFolderLocationForCloudID(cloudId, path);
    return path;
  }
  // The cloud's stored custom folder location; "" without one.
  std::string custom(const std::string& cloudId) {
    std::string path;
    store->getCurrentUserCustomFolderPathForCloudID(cloudId, path);
    return path;
  }
  std::string at(const std::string& name) const { return home + "/" + name; }
  // The names of the messages sent to the host, in order.
  static std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const MessageObject& message : FakeHost::Get().Sent()) names.push_back(message.message);
    return names;
  }
  // True when a line of `component` at `level` contains `text`.
  static bool Logged(const std::string& component, int level, const std::string& text) {
    for (const FakeHost::LogLine& line : FakeHost::Get().Logs()) {
      if (line.component == component && line.level == level &&
          line.formatted.find(text) != std::string::npos)
        return true;
    }
    return false;
  }

  const VantrelUserProfileData profile{"one@example.com", "user-1", "auth-1", "paid"};
  tessaly::testing::TempDir root{"folder-manager"};
  tessaly::testing::ScopedEnv env;
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock scopedClock{clock};
  std::string home;
  std::string dbPath;
  store_testing::RecordingServices storeServices;
  std::unique_ptr<FileSyncDataManager> store;
  RecordingFolderServices services;
  ContainerClient container{
      {"Tessaly_BL", "1.0", "instance-7", PeerApplets::kContainer, "", PeerApplets::kContainerVersion, ""},
      &services.hostGateway()};
  CmdCntrClient cmdCntr{&services.hostGateway(), {"Tessaly_BL", "1.0", "instance-7"}};
  FolderManager folders{services};
};

}  // namespace folders_testing
