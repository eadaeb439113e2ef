#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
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

  // Every send and preference request let the other thread through.
  EXPECT_EQ(services.hostCalls(), otherThreadCalls.load());
  EXPECT_GE(otherThreadCalls.load(), 13);
}

}  // namespace
