// Test tooling for the job lifecycle: access to the job state, and a fixture
// with an operational processor (store, user, engine authentication granted)
// whose fake engine can answer a job request inside its send, on another
// thread, before the request's send returns.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "panel/core/ProcessorTestSupport.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/engine/JobLifecycle.h"
#include "store/cloud/CloudProperties.h"
#include "store/db/FileSyncDataManager.h"
#include "testsupport/FakeClock.h"

class JobLifecycleTestAccess {
 public:
  using Processor = TessalyBLMessageProcessor;

  // The job-map lock over the processor's job lifecycle.
  struct Lock : JobStateLock {
    explicit Lock(Processor& p) : JobStateLock(p.jobLifecycle.state()) {}
  };

  static void makeOperational(Processor& p) {
    p.signInFlags.signInTasksDone = true;
    p.signInFlags.engineAuthGranted = true;
    p.uiFlags.engineRunning = true;
  }
  static void setPanelFrozen(Processor& p, bool on) { p.uiFlags.panelFrozen = on; }
  static void setSignInTasksDone(Processor& p, bool on) { p.signInFlags.signInTasksDone = on; }
  static std::map<std::string, std::string> jobs(Processor& p) { return p.jobLifecycle.jobStates(); }
  static void setJob(Processor& p, const std::string& cloudId, const std::string& state,
                     bool enableOnCreate) {
    Lock lock(p);
    lock.jobs.cloudIdJobMap[cloudId] = state;
    lock.requests.jobEnableOnCreateMap[cloudId] = enableOnCreate;
  }
  static std::map<std::string, bool> pendingMap(Processor& p) {
    Lock lock(p);
    return lock.requests.syncRequestPendingMap;
  }
  static std::map<std::string, std::set<std::string>> failureLists(Processor& p) {
    Lock lock(p);
    return lock.requests.enableFailureLists;
  }
  static bool openFolderOnEnable(Processor& p, const std::string& cloudId) {
    Lock lock(p);
    return JobStateLock::flagOf(lock.requests.openFolderOnEnableMap, cloudId);
  }
  static int32_t conflictRetries(Processor& p) {
    Lock lock(p);
    return lock.jobs.remotePathConflictRetries;
  }
  static bool creationPending(Processor& p) { return p.jobLifecycle.isJobCreationPending(); }
  static void setCreationPending(Processor& p, bool on) {
    p.jobLifecycle.state().flags.jobCreationPending = on;
  }
  // No cloud has a destroy outstanding or refused.
  static bool jobDestroyed(Processor& p) {
    Lock lock(p);
    return lock.requests.outstandingRequests.count(JobRequestKind::Destroy) == 0 &&
           lock.requests.destroyRefused.empty();
  }
  // Forgets every outstanding request and every cloud being destroyed.
  static void forgetRequests(Processor& p) { p.clearOutstandingJobRequests(); }
  // Lists a request of `kind` for the cloud as sent, as the send does.
  static void expectAnswer(Processor& p, JobRequestKind kind, const std::string& cloudId,
                           const std::string& requestId = "r-1") {
    Lock lock(p);
    lock.requests.outstandingRequests[kind][cloudId].push_back(requestId);
  }
  // How many requests of `kind` of the cloud await their answer.
  static std::size_t outstanding(Processor& p, JobRequestKind kind, const std::string& cloudId) {
    Lock lock(p);
    auto found = lock.requests.outstandingRequests.find(kind);
    if (found == lock.requests.outstandingRequests.end()) return 0;
    auto ofCloud = found->second.find(cloudId);
    return ofCloud == found->second.end() ? 0 : ofCloud->second.size();
  }
};

// A processor started with an open store, a signed-in user and the public
// cloud active, made operational, its waits and sleeps on a fake clock. The
// fake engine answers the requests named in `answers` inside their send (on
// a fresh thread, joined before the send returns); every other message is
// answered "".
class JobLifecycleTest : public ProcessorTest {
 protected:
  using Access = JobLifecycleTestAccess;
  static constexpr const char* kCloud = kPublicCloudId;
  // The engine's answer to one request: its message name and payload.
  struct Answer {
    std::string name;
    std::string payload;
  };
  using Answerer = std::function<Answer(const std::string& cloudId)>;

  void SetUp() override {
    ASSERT_TRUE(home.makeYarrowFolder());
    ProcessorTest::SetUp();
    FileSyncDataManager* store = processor->getFileSyncDataManager();
    ASSERT_NE(store, nullptr);
    store->setCurrentLoggedInUser({"user@example.com", "user-1", "auth-1", "type"});
    ASSERT_TRUE(store->addNewRecordInUsersTable());
    processor->setUserPreferenceActiveCloud(kCloud, "Orvane");
    Access::makeOperational(*processor);
    forgetTraffic();
  }

  FakeHost::Script script() {
    return [this](const MessageObject& message) {
      Answerer answerer;
      {
        std::lock_guard<std::mutex> lock(answersMutex);
        auto found = answers.find(message.message);
        if (found != answers.end()) answerer = found->second;
      }
      if (answerer) {
        // Like the engine peer's answer-before-return mode: the answer runs
        // on a fresh thread and the send returns only after it, so state set
        // after the send, or a lock held across it, shows up.
        Answer answer = answerer(XmlQuery(message.xmlData, "/message/cloudid"));
        // The engine answers with the request's own id.
        const std::string placeholder = "<requestid>r-1</requestid>";
        const std::size_t at = answer.payload.find(placeholder);
        if (at != std::string::npos) {
          answer.payload.replace(
              at, placeholder.size(),
              "<requestid>" + XmlQuery(message.xmlData, "/message/requestid") + "</requestid>");
        }
        std::thread([this, &answer] { DeliverMessage(*processor, answer.name, answer.payload); }).join();
      }
      return FakeHost::Reply{""};
    };
  }

  // The engine answers `request` inside its send with `status`.
  void answerInsideSend(const std::string& request, const std::string& answerName,
                        const std::string& status) {
    std::lock_guard<std::mutex> lock(answersMutex);
    answers[request] = [answerName, status](const std::string& cloudId) {
      return Answer{answerName, JobAnswer(answerName, status, cloudId)};
    };
  }

  // Forgets the traffic so far; the engine's answers stay.
  void forgetTraffic() {
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript(script());
  }

  static std::string JobAnswer(const std::string& type, const std::string& status,
                               const std::string& cloudId) {
    return "<message><type>" + type + "</type><requestid>r-1</requestid><status>" + status +
           "</status><cloudid>" + cloudId + "</cloudid></message>";
  }

  std::string instanceId() const { return processor->getAppletInstanceID(); }

  // The engine's answer to a request that carried the applet's instance id
  // as its request id (enable, disable).
  std::string InstanceAnswer(const std::string& type, const std::string& status,
                             const std::string& cloudId) const {
    std::string answer = JobAnswer(type, status, cloudId);
    const std::string placeholder = "<requestid>r-1</requestid>";
    answer.replace(answer.find(placeholder), placeholder.size(),
                   "<requestid>" + instanceId() + "</requestid>");
    return answer;
  }

  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock scopedClock{clock};
  std::mutex answersMutex;
  std::map<std::string, Answerer> answers;
};
