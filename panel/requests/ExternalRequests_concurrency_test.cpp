#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "panel/engine/JobLifecycleTestSupport_test.h"

namespace {

constexpr char kEnableAnswer[] = "sync.out.response.job.enable";

using ExternalRequestsConcurrencyTest = JobLifecycleTest;

// Set-sync requests arrive on several host threads while the engine's enable
// answers come on others: each request is answered exactly once.
TEST_F(ExternalRequestsConcurrencyTest, EveryTurnOnRequestIsAnsweredOnceWhileAnswersRace) {
  Access::setJob(*processor, kCloud, "paused", false);
  constexpr int kRequesters = 4;
  constexpr int kRequestsEach = 10;

  std::vector<std::thread> threads;
  for (int t = 0; t < kRequesters; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kRequestsEach; ++i) {
        // Off again, so that the request waits for the engine.
        processor->getPreferencesData().setSyncPreference(kCloud, "off");
        const std::string id = std::to_string(t) + "-" + std::to_string(i);
        DeliverMessage(*processor, "vovc.files.setFilesSyncStatusRequest",
                       "<request><request-id>" + id + "</request-id><sync>on</sync></request>",
                       "Applet_" + std::to_string(t), "1.0");
      }
    });
  }
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([this] {
      for (int i = 0; i < 2 * kRequestsEach; ++i) {
        DeliverMessage(*processor, kEnableAnswer, InstanceAnswer(kEnableAnswer, "success", kCloud));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // The last answer finds whatever still waits.
  DeliverMessage(*processor, kEnableAnswer, InstanceAnswer(kEnableAnswer, "success", kCloud));

  std::map<std::string, int> answers;
  for (const MessageObject& message : sentNamed("vntproduct.files.setFilesSyncStatusResponse")) {
    const std::string id = XmlQuery(message.xmlData, "/response/request-id");
    EXPECT_EQ("Applet_" + id.substr(0, id.find('-')), message.targetID) << id;
    ++answers[id];
  }
  EXPECT_EQ(static_cast<size_t>(kRequesters * kRequestsEach), answers.size());
  for (const auto& [id, count] : answers) EXPECT_EQ(1, count) << id;
}

}  // namespace
