/*
 * Drives the exported entry points initialize, processMessage and finalize as a host would, with
 * TestApplet behind them and FakeHost recording the log lines. The fixture registers a small set
 * of handlers, and each test sends records through processMessage and checks both the reply text
 * and the release slot. A filled slot marks a reply that the caller must hand back, while a null
 * slot marks a constant one. Handlers, the instance switch and the log callback are process-wide,
 * so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "applet/runtime/AppletLog.h"
#include "applet/runtime/RuntimeTestSupport.h"
#include "tessaly/applet.h"
#include "testsupport/FakeHost.h"

namespace {

class EntryPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    TestApplet::ClearHandlers();
    TestApplet::registerPayloadHandler("Echo", &TestApplet::Echo);
    TestApplet::registerPayloadHandler("Succeed", &TestApplet::Succeed);
    TestApplet::registerPayloadHandler("Throw", &TestApplet::Throw);
    TestApplet::registerMessageObjectHandler("Sender", &TestApplet::Sender);
    // Only fills the record. A test that needs the host callbacks calls initialize itself.
    init = FakeHost::Record();
  }
  void TearDown() override {
    TestApplet::ClearHandlers();
    TestApplet::createsInstances = false;
    // A non-null text makes finalize delete the extra instances a test has created, so they do not
    // reach the next test. The log function is cleared afterwards because finalize itself logs.
    finalize("");
    AppletLog::SetLogFunction(nullptr);
  }
  // A complete record for `name` with `payload`.
  static MessageObject Message(const std::string& name, const std::string& payload = "<p>1</p>") {
    MessageObject message;
    message.targetType = "Applet";
    message.sourceID = "Tessaly_UI";
    message.message = name;
    message.xmlData = payload;
    return message;
  }
  InitializationStructure init{};
};

TEST_F(EntryPointsTest, InitializeRefusesNullArgumentsAndStoresTheLogCallback) {
  EXPECT_EQ(initialize(nullptr, &init), 0);
  EXPECT_EQ(initialize("<CommandLineArguments/>", nullptr), 0);
  EXPECT_TRUE(FakeHost::Get().Logs().empty());

  // The argument text holds "%s" to show that it is passed as an argument of the log format. Used
  // as the format itself, it would not come out unchanged in the formatted line below.
  EXPECT_EQ(initialize("<CommandLineArguments>%s</CommandLineArguments>", &init), 1);
  EXPECT_EQ(kLogMessageFnPtr, &FakeHost::Log);
  const auto logs = FakeHost::Get().Logs();
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs[0].level, 30);
  EXPECT_EQ(logs[0].module, "OstrelsUI");
  EXPECT_EQ(logs[0].format, "Initialize called: %s");
  EXPECT_EQ(logs[0].formatted, "Initialize called: <CommandLineArguments>%s</CommandLineArguments>");

  // This record carries no log callback. The second initialize must replace the stored pointer
  // with null and not keep the one from the first call.
  InitializationStructure silent = FakeHost::Record(false);
  EXPECT_EQ(initialize("<CommandLineArguments/>", &silent), 1);
  EXPECT_EQ(kLogMessageFnPtr, nullptr);
  EXPECT_STREQ(kModuleName, "OstrelsUI");
  EXPECT_EQ(maxTimeToWaitForSignInComplete, 20000u);
}

TEST_F(EntryPointsTest, InvalidRecordsGetTheConstantReplyWithoutRelease) {
  // The slot starts non-null so that finding null afterwards proves that processMessage cleared
  // it.
  TessalyReleaseFunction slot = &freeOutputString;
  EXPECT_STREQ(processMessage(nullptr, &slot), "InvalidArguments");
  EXPECT_EQ(slot, nullptr);

  MessageObject message = Message("Echo");
  // This copies the record's pointers and not the texts, so message stays in scope for as long as
  // the record is used.
  MessageStruct record = *message.convertToMessageStruct();
  record.xmlData = nullptr;
  slot = &freeOutputString;
  EXPECT_STREQ(processMessage(&record, &slot), "InvalidArguments");
  EXPECT_EQ(slot, nullptr);
  EXPECT_STREQ(processMessage(&record, nullptr), "InvalidArguments");
}

TEST_F(EntryPointsTest, RepliesAreHandedOverByKind) {
  // Expected text of each reply and whether it comes with a release function.
  struct Case {
    const char* name;
    std::string reply;
    bool released;
  } cases[] = {
      {"Echo", "<p>1</p>", true},      // built: a fresh copy with the release function
      {"Succeed", "Success", false},   // constant
      {"Sender", "Tessaly_UI", true},  // whole-message handler
      {"Unknown", "", false},          // no handler: the empty reply
      {"Throw", "Failure", false},     // a handler that throws
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageObject message = Message(c.name);
    // Starting non-null again, the slot shows for constant replies that it was reset and not
    // merely left alone.
    TessalyReleaseFunction slot = &freeOutputString;
    const char* reply = processMessage(message.convertToMessageStruct(), &slot);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply, c.reply);
    EXPECT_EQ(slot != nullptr, c.released);
    if (slot != nullptr) {
      EXPECT_EQ(slot, &freeOutputString);
      // The echoed text must be a copy. A reply pointing into the request would be lost with the
      // request, and its release would free memory the reply does not own.
      EXPECT_NE(reply, message.xmlData.c_str());
      slot(reply);
    }
  }
}

TEST_F(EntryPointsTest, RecordOfVersionOneIsServedAndNullSlotIsNeverWritten) {
  MessageObject message = Message("Echo");
  MessageStruct record = *message.convertToMessageStruct();
  record.version = 1;
  // Address 1 cannot be dereferenced, so any read of the field would crash the test.
  record.requestID = reinterpret_cast<const char*>(0x1);  // never read for version 1
  TessalyReleaseFunction slot = nullptr;
  const char* reply = processMessage(&record, &slot);
  EXPECT_STREQ(reply, "<p>1</p>");
  ASSERT_NE(slot, nullptr);
  slot(reply);
  EXPECT_STREQ(processMessage(&record, nullptr), "");  // a built reply cannot be handed over
}

TEST_F(EntryPointsTest, RecordOfVersionOneMayEndAfterItsFlags) {
  // An older host's record stops after mainThread; under ASan any read of a
  // later field is caught.
  constexpr size_t kVersionOneSize = offsetof(MessageStruct, mainThread) + 1;
  MessageObject message = Message("Echo");
  MessageStruct full = *message.convertToMessageStruct();
  full.version = 1;
  // The block is exactly as long as the short record, so its end is also the end of the memory
  // that may be read.
  void* storage = std::malloc(kVersionOneSize);
  ASSERT_NE(storage, nullptr);
  std::memcpy(storage, &full, kVersionOneSize);
  TessalyReleaseFunction slot = nullptr;
  const char* reply = processMessage(static_cast<const MessageStruct*>(storage), &slot);
  EXPECT_STREQ(reply, "<p>1</p>");
  if (slot != nullptr) slot(reply);
  std::free(storage);
}

TEST_F(EntryPointsTest, MessagesGoToTheInstanceTheyNameElseToTheSingleton) {
  TestApplet::createsInstances = true;
  // The second argument asks for the instance to be created. That works only because
  // createsInstances was set first, as the base createInstance makes none.
  AppletMessageManager* extra = AppletMessageManager::getInstance("extra", true);
  ASSERT_NE(extra, nullptr);
  ASSERT_NE(extra, GetMessageManager());
  TestApplet::registerPayloadHandler("Which", &TestApplet::WhoAmI);

  // "extra" exists and answers with its own id. The unknown id "nobody" and the empty id both fall
  // back to the process-wide applet.
  for (const auto& [instance, expected] :
       {std::pair<std::string, std::string>{"extra", "extra"}, {"nobody", "singleton"}, {"", "singleton"}}) {
    MessageObject message = Message("Which");
    message.targetInstanceID = instance;
    TessalyReleaseFunction slot = nullptr;
    const char* reply = processMessage(message.convertToMessageStruct(), &slot);
    EXPECT_EQ(std::string(reply), expected) << instance;
    if (slot != nullptr) slot(reply);
  }
}

TEST_F(EntryPointsTest, FinalizeLogsAndDeletesExtraInstances) {
  initialize("<CommandLineArguments/>", &init);
  TestApplet::createsInstances = true;
  ASSERT_NE(AppletMessageManager::getInstance("extra", true), nullptr);
  // Both finalize calls return 0, so the result does not tell them apart. The lookups do: a null
  // text leaves the extra instance in place, a non-null one removes it.
  EXPECT_EQ(finalize(nullptr), 0);
  EXPECT_NE(AppletMessageManager::getInstance("extra", false), nullptr);
  // "%n" must arrive as plain text. As part of a printf format it would ask for a write through an
  // argument.
  EXPECT_EQ(finalize("bye %n"), 0);
  EXPECT_EQ(AppletMessageManager::getInstance("extra", false), nullptr);
  const auto logs = FakeHost::Get().Logs();
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs.back().format, "Finalize called: %s");
  EXPECT_EQ(logs.back().formatted, "Finalize called: bye %n");
}

}  // namespace
