// Test support for the job manager: a stand-in for the processor's services
// whose engine requests go through a real command-center client to the fake
// host, so a test sees each request as the host received it, and a fixture
// that installs the fake host, its log hook and a fake clock.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "sync/jobs/JobManager.h"
#include "sync/jobs/JobManagerServices.h"
#include "testsupport/FakeClock.h"
#include "testsupport/FakeHost.h"
#include "utils/xml/XMLParser2.h"

// The processor's side as far as the job manager sees it. The settings are
// set before the job manager runs; with several threads only `authGranted`
// changes meanwhile. Every call other than the engine send is kept in
// `events()` as one line, e.g. "createAndEnableJobForCloudId C1 enable=1 id=".
class RecordingJobServices : public JobManagerServices {
 public:
  RecordingJobServices() {
    init = FakeHost::Record();
    gateway.registerHost(&init);
  }

  std::atomic<bool> authGranted{true};
  // When set, answers isEngineAuthGranted in place of `authGranted`; runs on
  // the waiting thread.
  std::function<bool()> authAnswer;
  // getOVFFolderLocation: cloud id -> sync folder; a cloud not listed has none.
  std::map<std::string, std::string> folders;
  // The preference state: cloud id -> sync preference, -> folder location.
  std::map<std::string, std::string> syncPreferences;
  std::map<std::string, std::string> folderLocations;
  // The cloud list.
  std::map<std::string, CloudProperties> clouds;
  // The result of handleRestoreOnMoveError.
  bool moveToHomeSucceeds = false;

  bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) override {
    return client.sendMessageToKestrun(message, xmlData);
  }
  bool isEngineAuthGranted() override { return authAnswer ? authAnswer() : authGranted.load(); }
  bool getOVFFolderLocation(const std::string& cloudId, std::string& path) override {
    const auto folder = folders.find(cloudId);
    if (folder == folders.end()) return false;
    path = folder->second;
    return true;
  }
  std::string syncPreferenceForCloudId(const std::string& cloudId) override {
    const auto preference = syncPreferences.find(cloudId);
    return preference == syncPreferences.end() ? "off" : preference->second;
  }
  std::string syncFolderLocationForCloudId(const std::string& cloudId) override {
    const auto location = folderLocations.find(cloudId);
    return location == folderLocations.end() ? "" : location->second;
  }
  CloudProperties getCloudPropertiesForCloudId(const std::string& cloudId) override {
    const auto cloud = clouds.find(cloudId);
    return cloud == clouds.end() ? CloudProperties() : cloud->second;
  }
  void ShowFolderCreationFailedDialog(const std::string& name, const std::string& location,
                                      const std::string& cloudId, const std::string& reason) override {
    record("ShowFolderCreationFailedDialog " + name + "|" + location + "|" + cloudId + "|" + reason);
  }
  void ShowFolderRestoreFailedDialog(const std::string& name, const std::string& location,
                                     const std::string& cloudId, const std::string& reason) override {
    record("ShowFolderRestoreFailedDialog " + name + "|" + location + "|" + cloudId + "|" + reason);
  }
  bool handleRestoreOnMoveError(const std::string& cloudId, bool moveFailure,
                                bool restartThisCloudOnly) override {
    record("handleRestoreOnMoveError " + cloudId + " move=" + (moveFailure ? "1" : "0") +
           " thisCloudOnly=" + (restartThisCloudOnly ? "1" : "0"));
    return moveToHomeSucceeds;
  }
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

 private:
  void record(const std::string& event) {
    std::lock_guard<std::mutex> guard(mutex);
    recorded.push_back(event);
  }

  InitializationStructure init{};
  ExternalGatewayBase gateway;
  CmdCntrClient client{&gateway, {"Tessaly_BL", "1.0", "instance-7"}};
  std::mutex mutex;
  std::vector<std::string> recorded;
};

// The request id the tests pass.
inline constexpr char kRequest[] = "REQ-1";

// A request document as the engine must receive it: the common elements of
// `user`, then `ownElements` after "type".
inline std::string RequestDocument(const std::string& cloud, const std::string& requestId,
                                   const std::string& type, const std::string& ownElements,
                                   const std::string& user = "user-1") {
  return "<?xml version=\"1.0\"?><message><userid>" + user + "</userid><cloudid>" + cloud +
         "</cloudid><requestid>" + requestId + "</requestid><job>files</job><type>" + type + "</type>" +
         ownElements + "</message>";
}

// A fresh fake host (logging to it) and a fake clock for each test; a job
// manager over recording services whose user is "user-1".
class JobManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    AppletLog::SetLogFunction(&FakeHost::Log);
    jobs.init({"someone@example.com", "user-1", "auth-1", "type-1"});
  }
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }

  // The requests the engine received, in the order sent.
  static std::vector<MessageObject> EngineRequests() { return FakeHost::Get().Sent(); }
  // The only request sent; a failure when there is not exactly one.
  static MessageObject OnlyRequest() {
    const auto sent = EngineRequests();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? MessageObject() : sent[0];
  }
  // The text at `xpath` of a request document; "<none>" without a match.
  static std::string Value(const std::string& xml, const std::string& xpath) {
    YarrowUtils::XMLParser2 document;
    std::string value = "<none>";
    if (document.initWithXMLString(xml)) document.stringValueForXQuery(xpath, value);
    return value;
  }
  // The job manager's log lines, formatted.
  static std::vector<FakeHost::LogLine> JobManagerLines() {
    std::vector<FakeHost::LogLine> lines;
    for (const FakeHost::LogLine& line : FakeHost::Get().Logs()) {
      if (line.component == "JobManager") lines.push_back(line);
    }
    return lines;
  }

  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock scopedClock{clock};
  RecordingJobServices services;
  JobManager jobs{services};
};
