/*
 * Runs job operations from four host threads while a fake engine answers them from three threads
 * of its own. Requests the processor sends reach the engine through the host script, which queues
 * an answer; a worker then delivers it back to the processor. The hosts are joined before the
 * engine stops, so no answer is queued too late and the final state can be checked at rest.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "panel/engine/JobLifecycleTestSupport_test.h"

namespace {

// A fake engine that answers each job request on one of its own threads,
// while the requesting host thread goes on.
class ThreadedEngine {
 public:
  explicit ThreadedEngine(TessalyBLMessageProcessor& processor) : processor(processor) {}
  // A second stop() after an explicit one finds no workers left to join.
  ~ThreadedEngine() { stop(); }

  void start(int threads) {
    for (int i = 0; i < threads; ++i) workers.emplace_back([this] { serve(); });
  }
  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    // The lock is released by now, because each worker needs it to see the stopping flag; joining
    // while holding it would deadlock.
    ready.notify_all();
    for (std::thread& worker : workers) worker.join();
    workers.clear();
  }
  // Queues the answer to `request`, when it is a job request.
  void onSend(const MessageObject& request) {
    // A create request has no entry here and so stays unanswered.
    static const std::map<std::string, std::pair<std::string, std::string>> answers = {
        {"sync.in.request.job.enable", {"sync.out.response.job.enable", "success"}},
        {"sync.in.request.job.disable", {"sync.out.response.job.disable", "success"}},
        {"sync.in.request.job.destroy", {"sync.out.response.job.destroy", "success"}}};
    auto found = answers.find(request.message);
    if (found == answers.end()) return;
    const std::string cloudId = XmlQuery(request.xmlData, "/message/cloudid");
    {
      std::lock_guard<std::mutex> lock(mutex);
      queue.push_back({found->second.first, "<message><type>" + found->second.first + "</type><requestid>" +
                                                XmlQuery(request.xmlData, "/message/requestid") +
                                                "</requestid><status>" + found->second.second +
                                                "</status><cloudid>" + cloudId + "</cloudid></message>"});
      // Counts answers when they are queued, not when they are delivered.
      ++answered;
    }
    ready.notify_one();
  }
  int answeredCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return answered;
  }

 private:
  void serve() {
    for (;;) {
      std::pair<std::string, std::string> next;
      {
        std::unique_lock<std::mutex> lock(mutex);
        ready.wait(lock, [this] { return stopping || !queue.empty(); });
        // Reached with an empty queue only when stopping, so queued answers are still delivered
        // before a worker ends.
        if (queue.empty()) return;
        next = queue.front();
        queue.pop_front();
      }
      // Delivered without the lock: a job request sent in response would re-enter onSend and lock
      // the same mutex, and the workers could not deliver in parallel.
      DeliverMessage(processor, next.first, next.second);
    }
  }

  TessalyBLMessageProcessor& processor;
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::pair<std::string, std::string>> queue;
  std::vector<std::thread> workers;
  bool stopping = false;
  int answered = 0;
};

using JobLifecycleConcurrencyTest = JobLifecycleTest;

TEST_F(JobLifecycleConcurrencyTest, EnablesPausesAndDestroysRaceTheEnginesAnswers) {
  ThreadedEngine engine(*processor);
  FakeHost::Get().SetScript([&engine](const MessageObject& message) {
    engine.onSend(message);
    return FakeHost::Reply{""};
  });
  engine.start(3);
  const std::vector<std::string> clouds = {kCloud, "cloud-b", "cloud-c"};
  for (const std::string& cloudId : clouds) Access::setJob(*processor, cloudId, "paused", true);

  std::vector<std::thread> hosts;
  for (int t = 0; t < 4; ++t) {
    hosts.emplace_back([this, t, &clouds] {
      for (int i = 0; i < 25; ++i) {
        // Three clouds against four actions give 12 pairings, so 25 steps take each thread through
        // all of them twice. With t = 1 and i = 4 the sum is 5: "cloud-c" is paused.
        const std::string& cloudId = clouds[(t + i) % clouds.size()];
        switch ((t + i) % 4) {
          case 0:
            processor->enableSync(i % 2 == 0, "Files", cloudId, false);
            break;
          case 1:
            processor->disableSync(true, "Files", cloudId, false);
            break;
          case 2:
            processor->disableSync(false, nullptr, cloudId, false);
            break;
          default:
            processor->createAndEnableJobForCloudId(cloudId, i % 2 == 0, "");
            break;
        }
      }
    });
  }
  for (std::thread& host : hosts) host.join();
  engine.stop();

  EXPECT_GT(engine.answeredCount(), 0);
  // Every turn-off was answered with success, so the last one confirmed the
  // destruction.
  EXPECT_TRUE(Access::jobDestroyed(*processor));
  // No call asks to forget a job, so turn-offs keep the entries. Which of the two states remains
  // depends on the interleaving.
  for (const auto& [cloudId, state] : Access::jobs(*processor)) {
    EXPECT_TRUE(state == "on" || state == "paused") << cloudId << " " << state;
  }
}

}  // namespace
