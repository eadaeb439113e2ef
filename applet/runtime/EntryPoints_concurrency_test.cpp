// Many host threads driving processMessage at once, as the host does.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "applet/runtime/RuntimeTestSupport.h"
#include "tessaly/applet.h"
#include "testsupport/FakeHost.h"

namespace {

// This also bounds the relation queries checked at the end: threads that race to the first
// ToParent may each ask for the parent, but none more than once.
constexpr int kThreads = 16;
constexpr int kRounds = 200;

TEST(EntryPointsConcurrencyTest, SixteenThreadsDispatchSendAndReleaseWithoutInterference) {
  TestApplet applet;  // fresh: it has not asked for its parent yet
  // Declared after the applet, so it is destroyed first and GetMessageManager stops returning the
  // applet before that object is gone.
  TestApplet::ScopedCurrent useIt(applet);
  FakeHost::Get().Reset();
  FakeHost::Get().SetScript([](const MessageObject& message) {
    if (message.message == "GetAppletRelation") {
      return FakeHost::Reply{"<r><relative_name>Parent</relative_name></r>"};
    }
    return FakeHost::Reply{message.targetID + ":" + message.xmlData};
  });
  // The handler maps are static and shared by the tests of this binary, and clearing also
  // unfreezes them, so this must precede the registrations.
  TestApplet::ClearHandlers();
  TestApplet::registerPayloadHandler("Value", &TestApplet::Value);
  TestApplet::registerMessageObjectHandler("Relay", &TestApplet::Relay);
  TestApplet::registerPayloadHandler("ToParent", &TestApplet::ToParent);
  TestApplet::registerPayloadHandler("Succeed", &TestApplet::Succeed);
  InitializationStructure init = FakeHost::Record();
  ASSERT_EQ(initialize("<CommandLineArguments><appletID>BL</appletID></CommandLineArguments>", &init), 1);

  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < kRounds; ++i) {
        // The payload differs for each thread and round, for example "3-7" for thread 3 in round
        // 7, so a reply that strays to another thread shows up as a mismatch.
        const std::string payload =
            "<message><value>" + std::to_string(t) + "-" + std::to_string(i) + "</value></message>";
        const std::pair<const char*, std::string> expectations[] = {
            {"Value", std::to_string(t) + "-" + std::to_string(i)},
            {"Relay", "Peer:" + payload},
            {"ToParent", "Parent:" + payload},
            {"Succeed", "Success"},
            {"Unknown", ""},
        };
        for (const auto& [name, expected] : expectations) {
          MessageObject message;
          message.targetType = "Applet";
          message.message = name;
          message.xmlData = payload;
          TessalyReleaseFunction slot = nullptr;
          const char* reply = processMessage(message.convertToMessageStruct(), &slot);
          // The null test comes first because a std::string must not be compared with a null
          // pointer. The text is compared before the release, after which a built reply may no
          // longer be read.
          if (reply == nullptr || expected != reply) ++failures;
          if (slot != nullptr) slot(reply);
        }
      }
    });
  }
  // The threads hold a reference to failures, so they must end before it is read or leaves scope.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(FakeHost::Get().Outstanding(), 0);  // every host reply was released
  int relationQueries = 0;
  for (const auto& sent : FakeHost::Get().Sent()) relationQueries += sent.message == "GetAppletRelation";
  EXPECT_GE(relationQueries, 1);
  EXPECT_LE(relationQueries, kThreads);  // once the parent is known it is not asked again
  TestApplet::ClearHandlers();
}

}  // namespace
