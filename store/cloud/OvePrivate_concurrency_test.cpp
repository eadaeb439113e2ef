#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "applet/message/MessageObject.h"
#include "store/cloud/CloudTestSupport_test.h"
#include "store/cloud/OvePrivate.h"
#include "utils/xml/XMLParser2.h"

namespace {

// Host threads deliver user-context data, requests of other applets, the UI
// applet's start and sign-out at once while other handlers read the lists.
TEST(OvePrivateConcurrencyTest, HandlersOnSeveralThreadsKeepTheModelConsistent) {
  RecordingCloudServices services;
  OvePrivate model(services);
  MessageObject request;
  request.sourceID = "Other";
  request.xmlData = "<request><requestid>1</requestid></request>";
  const std::string lists[] = {
      FeatureData(R"([{"id": "a", "etag": "1"}, {"id": "b", "etag": "1"}])"),
      FeatureData(R"([{"id": "a", "etag": "2"}])"),
      FeatureData("[]"),
  };

  constexpr int kRounds = 200;
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) model.parseCloudFeatureData(lists[i % 3]);
  });
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) {
      OvePrivateTestAccess::setCloudList(model, OvePrivateTestAccess::newCloudList(model));
      model.setActiveCloud(i % 2 ? "a" : "b", "name");
      if (i % 50 == 0) model.resetUserCloudData();
    }
  });
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) {
      const CloudList list = model.getCloudDataList();
      EXPECT_EQ(1u, list.count(kPublicCloudId));
      model.getAvailableCloudSize();
      model.isCloudDataChanged();
      model.getActiveCloudName(false);
    }
  });
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) {
      model.getActiveCloudRequestHandler(request, true, i % 2 == 0);
      model.sendCloudDataList();
      model.changeActiveCloudRequestHandler("<request/>");
      model.showChooseCloudDialogRequest();
      model.sendUpdateCloudSignal(model.getActiveCloudId(false), true);
    }
  });
  for (std::thread& thread : threads) thread.join();

  const auto answers = services.messagesNamed("any.app.GetActiveCloudResponse");
  EXPECT_EQ(static_cast<std::size_t>(kRounds), answers.size());
  EXPECT_EQ(static_cast<std::size_t>(kRounds), services.messagesNamed("UpdateCloudList").size());
  // An answer without error names a cloud, also when a sign-out came while
  // it was built.
  for (const SentCloudMessage& answer : answers) {
    YarrowUtils::XMLParser2 document;
    ASSERT_TRUE(document.initWithXMLString(answer.xmlData));
    if (document.nodeExistsXQuery("/response/error")) continue;
    std::string activeCloud;
    EXPECT_TRUE(document.stringValueForXQuery("/response/clouds/@activeCloud", activeCloud));
    EXPECT_NE("", activeCloud);
  }
}

// A send blocks until the host returns, and the host may meanwhile hand
// another message to another thread. The model must not hold its lock then,
// or that thread would wait for ever.
TEST(OvePrivateConcurrencyTest, NoSendHoldsTheModelLock) {
  RecordingCloudServices services;
  OvePrivate model(services);
  std::atomic<int> otherThreadCalls{0};
  services.onSend = [&] {
    std::future<void> other = std::async(std::launch::async, [&] {
      model.getCloudDataList();
      model.getAvailableCloudSize();
      ++otherThreadCalls;
    });
    if (other.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "a send held the model lock";
      std::_Exit(1);
    }
  };
  MessageObject request;
  request.xmlData = "<request/>";

  model.parseCloudFeatureData("<data><grv-response/></data>");  // error dialog
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}, {"b", Cloud("B")}});
  model.getActiveCloudName(false);
  model.getActiveCloudRequestHandler(request, true, false);
  model.setActiveCloud("a", "A");
  model.getActiveCloudRequestHandler(request, true, true);
  model.sendCloudDataList();
  model.changeActiveCloudRequestHandler("<request/>");
  model.resetUserCloudData();
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}, {"b", Cloud("B")}});
  model.showChooseCloudDialogRequest();
  model.sendUpdateCloudSignal("a", true);
  model.parseCloudFeatureData(FeatureData(R"([{"id": "c", "etag": "1"}])"));
  model.sendCloudEvents(true, true);
  model.sendCloudEvents(false, true);
  model.handleOVEPrivateSpecialCases(false, false);
  model.sendSwitchCloudNotification(kPublicCloudId, false, false);
  model.setOvePrivateErrorTypeForCloudId(kPublicCloudId, OvePrivateErrorScreen);
  model.isAnyErrorScrim();

  // Every send and preference request let the other thread through.
  EXPECT_EQ(services.hostCalls(), otherThreadCalls.load());
  EXPECT_GE(otherThreadCalls.load(), 20);
}

}  // namespace

namespace {

// A second switch made while the first one writes its preferences: the cache
// and the stored id and name all name the second, as if the two had run one
// after the other.
TEST(OvePrivateConcurrencyTest, TwoSwitchesAtOnceLeaveTheCacheAndTheStoredPairAgreeing) {
  RecordingCloudServices services;
  OvePrivate model(services);
  std::atomic<bool> interleaved{false};
  services.onSend = [&] {
    if (interleaved.exchange(true)) return;
    std::thread second([&] { model.setActiveCloud("b", "Beta"); });
    second.join();
  };
  model.setActiveCloud("a", "Alpha");
  EXPECT_EQ("b", OvePrivateTestAccess::activeCloudId(model));
  EXPECT_EQ("b", services.stored("activeCloudId"));
  EXPECT_EQ("Beta", services.stored("activeCloudName"));

  // Many switches on several threads: the last stored pair is one switch's
  // pair, and the one the cache names.
  services.onSend = nullptr;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&model, t] {
      for (int i = 0; i < 200; ++i) {
        const std::string id = "cloud-" + std::to_string((t * 7 + i) % 5);
        model.setActiveCloud(id, "name of " + id);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::string id = services.stored("activeCloudId");
  EXPECT_EQ(OvePrivateTestAccess::activeCloudId(model), id);
  EXPECT_EQ("name of " + id, services.stored("activeCloudName"));
}

const char kTwoClouds[] =
    R"([{"id": "c-a", "etag": "1", "name": "Alpha"}, {"id": "c-b", "etag": "1", "name": "Beta"}])";

// One reconciliation runs while another waits for the preferences applet:
// the outcome is that of the two made one after the other.
TEST(OvePrivateConcurrencyTest, ReconciliationsAtOnceActOneAfterTheOther) {
  RecordingCloudServices sequentialServices;
  OvePrivate sequential(sequentialServices);
  sequentialServices.storePreference("activeCloudId", "c-a");
  ASSERT_TRUE(sequential.parseCloudFeatureData(FeatureData(kTwoClouds)));
  const bool firstResult = sequential.sendCloudEvents(true, true);
  const bool secondResult = sequential.sendCloudEvents(true, true);

  RecordingCloudServices services;
  OvePrivate model(services);
  services.storePreference("activeCloudId", "c-a");
  ASSERT_TRUE(model.parseCloudFeatureData(FeatureData(kTwoClouds)));
  std::atomic<bool> interleaved{false};
  bool innerResult = false;
  services.onSend = [&] {
    if (interleaved.exchange(true)) return;
    std::thread inner([&] { innerResult = model.sendCloudEvents(true, true); });
    inner.join();
  };
  const bool outerResult = model.sendCloudEvents(true, true);

  EXPECT_EQ(firstResult, innerResult);
  EXPECT_EQ(secondResult, outerResult);
  const CloudList expected = OvePrivateTestAccess::cloudList(sequential);
  const CloudList actual = OvePrivateTestAccess::cloudList(model);
  ASSERT_EQ(expected.size(), actual.size());
  for (const auto& entry : expected) EXPECT_EQ(1u, actual.count(entry.first)) << entry.first;
  EXPECT_EQ(OvePrivateTestAccess::activeCloudId(sequential), OvePrivateTestAccess::activeCloudId(model));
  EXPECT_EQ(sequentialServices.writes(), services.writes());
  std::vector<std::string> expectedNames;
  for (const SentCloudMessage& message : sequentialServices.messages())
    expectedNames.push_back(message.message);
  std::vector<std::string> names;
  for (const SentCloudMessage& message : services.messages()) names.push_back(message.message);
  EXPECT_EQ(expectedNames, names);
}

// User-context deliveries, sign-in work, cloud switches and the UI applet's
// start on several threads at once.
TEST(OvePrivateConcurrencyTest, ReconciliationsSwitchesAndReadersOnSeveralThreads) {
  RecordingCloudServices services;
  OvePrivate model(services);
  const std::string lists[] = {
      FeatureData(kTwoClouds),
      FeatureData(R"([{"id": "c-a", "etag": "2", "name": "Alpha"}])"),
      FeatureData(
          R"([{"id": "c-b", "etag": "3", "name": "Beta"}, {"id": "c-c", "etag": "1", "name": "Gamma"}])"),
  };
  const std::map<std::string, std::string> names = {
      {kPublicCloudId, "Orvane (localized)"}, {"c-a", "Alpha"}, {"c-b", "Beta"}, {"c-c", "Gamma"}};
  constexpr int kRounds = 150;
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        model.parseCloudFeatureData(lists[(i + t) % 3]);
        model.sendCloudEvents(true, i % 10 != 0);
      }
    });
  }
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) {
      const std::string id = i % 2 ? "c-a" : "c-b";
      model.setActiveCloud(id, names.at(id));
      model.sendSwitchCloudNotification(id, false, false);
    }
  });
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) {
      EXPECT_EQ(1u, model.getCloudDataList().count(kPublicCloudId));
      model.isAnyErrorScrim();
      model.setOvePrivateErrorTypeForCloudId("c-a", i % 2 ? OvePrivateErrorScreen : OvePrivateErrorNone);
      model.showChooseCloudDialogRequest();
    }
  });
  for (std::thread& thread : threads) thread.join();

  // Whatever ran last, the stored name belongs to the stored id.
  const std::string stored = services.stored("activeCloudId");
  if (!stored.empty()) {
    EXPECT_EQ(names.at(stored), services.stored("activeCloudName"));
  }
  for (const SentCloudMessage& broadcast : services.messagesNamed("any.vovc.app.UpdateActiveCloud")) {
    if (broadcast.xmlData.empty()) continue;
    YarrowUtils::XMLParser2 document;
    EXPECT_TRUE(document.initWithXMLString(broadcast.xmlData));
  }
}

}  // namespace
