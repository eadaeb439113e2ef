/*
 * Starts processors against FakeHost, which records what is sent and logged, and reads those
 * records back to check what start-up and dispatch did. The fixture resets the host and routes the
 * applet log to it; each fixture test then makes its own processor, calls initialize with
 * kArguments and goes on only if that returned 1. The handler maps are static members of the base
 * and the fake host is one shared object, so their state outlives a single processor. Tests
 * therefore reset the host again right before a step whose messages they count. The last test
 * stands outside the fixture and uses a child process, because it has to let a process exit.
 */
#include "panel/core/TessalyBLMessageProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/container/ContainerClient.h"
#include "applet/runtime/AppletLog.h"
#include "panel/core/ProcessorStoreServices.h"
#include "panel/core/ProcessorTestSupport.h"
#include "store/db/FileSyncDataManager.h"
#include "tessaly/applet.h"
#include "testsupport/FakeClock.h"
#include "testsupport/FakeHost.h"

namespace {

// These values come back as sourceID, sourceVersion and sourceInstanceID of sent messages. The
// version 4.2 differs from the "1.0" of the container commands, so a test can tell which of the
// two a client uses.
constexpr const char kArguments[] =
    "<CommandLineArguments><appletID>Tessaly_BL</appletID><appletVersion>4.2</appletVersion>"
    "<appletInstanceID>bl-1</appletInstanceID></CommandLineArguments>";

// Sees the base's handler maps.
class ProbedProcessor : public TessalyBLMessageProcessor {
 public:
  using AppletMessageManager::mFunctionMapper;
  using AppletMessageManager::mFunctionMessageObjectMapper;
};

class TessalyBLMessageProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    AppletLog::SetLogFunction(&FakeHost::Log);
  }
  // The log function is set on the class, not on an object, so without this it would stay in force
  // for tests that run later outside the fixture.
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }

  // Matches the whole formatted text, not a part of it. Since the fake host cuts long lines, a
  // text of more than 1023 characters can never match here; the registration line is compared by
  // its beginning instead.
  bool logged(int level, const std::string& text) const {
    for (const auto& line : FakeHost::Get().Logs()) {
      if (line.level == level && line.component == "OstrelBLMessageProcessor" && line.formatted == text) {
        return true;
      }
    }
    return false;
  }

  ScopedTestHome home;
  // Passed to initialize by address. As a fixture member it outlives the processor, which is local
  // to the test body.
  InitializationStructure init = FakeHost::Record();
};

TEST_F(TessalyBLMessageProcessorTest, StartsWithItsOwnIdentityAndAnswersUnknownMessagesEmpty) {
  // The process-wide instance is what GetMessageManager hands out; the processor made next is a
  // separate object that does not replace it.
  EXPECT_EQ(GetMessageManager(), TessalyBLMessageProcessor::GetInstance());
  TessalyBLMessageProcessor processor;
  ASSERT_EQ(processor.initialize(kArguments, &init), 1);
  EXPECT_TRUE(logged(30, "Tessaly initialize"));

  EXPECT_EQ(processor.getAppletID(), "Tessaly_BL");
  ASSERT_NE(processor.getCmdCntrClient(), nullptr);
  // The identity shows only on a message, so one is sent. Start-up has already sent others, hence
  // back() and not front().
  EXPECT_TRUE(processor.getCmdCntrClient()->sendMessageToKestrun("sync.in.request.job.getstatus", "<r/>"));
  const MessageObject sent = FakeHost::Get().Sent().back();
  EXPECT_EQ(sent.targetID, "KEST");
  EXPECT_EQ(sent.sourceID, "Tessaly_BL");
  EXPECT_EQ(sent.sourceVersion, "4.2");
  EXPECT_EQ(sent.sourceInstanceID, "bl-1");

  EXPECT_EQ(DeliverMessage(processor, "NotAPanelMessage", "<p/>"), "");
}

// A second start-up, even with other arguments and another host, changes
// nothing: the clients, the store and the identity stay those of the first.
TEST_F(TessalyBLMessageProcessorTest, StartsOnceAndIgnoresALaterInitialize) {
  // The store opens only if its folder exists before initialize. Without it the handle would be
  // null from the start, and the later check that it survived would prove nothing.
  ASSERT_TRUE(home.makeYarrowFolder());
  TessalyBLMessageProcessor processor;
  ASSERT_EQ(processor.initialize(kArguments, &init), 1);
  CmdCntrClient* client = processor.getCmdCntrClient();
  FileSyncDataManager* store = processor.getFileSyncDataManager();
  ASSERT_NE(store, nullptr);
  ASSERT_NE(store->getDBHandle(), nullptr);

  InitializationStructure other = FakeHost::Record(false);
  // The ignored call still returns 1, so the result does not tell a caller that its arguments were
  // dropped; only the log line does.
  EXPECT_EQ(
      processor.initialize("<CommandLineArguments><appletID>Other</appletID></CommandLineArguments>", &other),
      1);
  EXPECT_TRUE(logged(40, "Tessaly initialize called again: ignored"));
  EXPECT_EQ(processor.getAppletID(), "Tessaly_BL");
  // The same addresses as before, so a pointer taken after the first start stays usable after a
  // repeated initialize.
  EXPECT_EQ(processor.getCmdCntrClient(), client);
  EXPECT_EQ(processor.getFileSyncDataManager(), store);
  EXPECT_NE(store->getDBHandle(), nullptr);
  EXPECT_EQ(DeliverMessage(processor, "vovc.app.ChangeActiveCloudRequest", "<request/>"), "Success");
}

// The names the command center is asked to route to the applet, in the
// order of the request.
const std::vector<std::string> kRoutedNames = {"sync.out.response.job.getquota",
                                               "sync.out.response.job.geturl",
                                               "sync.out.response.job.getstatus",
                                               "sync.out.response.preferences.get",
                                               "sync.out.response.preferences.update",
                                               "sync.out.response.job.enable",
                                               "sync.out.response.job.disable",
                                               "vovc.files.getFilesSyncStatusRequest",
                                               "vovc.files.getCloudsListRequest",
                                               "vovc.files.setFilesSyncStatusRequest",
                                               "sync.out.response.job.create",
                                               "vovc.app.GetActiveCloudRequest",
                                               "vovc.app.ChangeActiveCloudRequest",
                                               "sync.out.notify.job.status",
                                               "sync.out.notify.job.progress",
                                               "sync.out.notify.job.fileevent",
                                               "sync.out.notify.job.fileprogress",
                                               "sync.out.notify.job.quota",
                                               "sync.out.response.job.getpath",
                                               "sync.out.response.observer.create",
                                               "sync.out.notify.job.menuselected",
                                               "sync.out.response.auth.getstatus",
                                               "sync.out.response.app.getbucketid",
                                               "sync.out.response.auth.grant",
                                               "sync.out.response.auth.update",
                                               "sync.out.response.auth.invalidate",
                                               "sync.out.broadcast.auth.failed",
                                               "sync.out.broadcast.auth.status",
                                               "sync.out.response.job.restart",
                                               "sync.out.response.job.destroy",
                                               "fsui.out.response.favorite.destroy",
                                               "fsui.out.response.favorite.create",
                                               "sync.out.response.app.ping"};
// The one name that is routed but has no row in the handler table. Giving it a handler means
// changing both tests that use this constant, and the row counts as well.
constexpr const char kUnhandledRoutedName[] = "sync.out.notify.job.fileprogress";

// Every row of the table is registered in its own map and in no other, so
// no name is in the table twice; registration is over after start-up. The
// routed names are all served but one.
TEST_F(TessalyBLMessageProcessorTest, HandlerTableIsRegisteredWholeAndFrozen) {
  // The maps are shared by every processor in the program, so the exact sizes checked below hold
  // only while nothing but the table registers names in this process.
  ProbedProcessor processor;
  ASSERT_EQ(processor.initialize(kArguments, &init), 1);
  std::set<std::string> names;
  size_t messageRows = 0;
  for (const auto& row : TessalyBLMessageProcessor::HandlerTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second);
    // Both sides are booleans, so this demands exactly one handler per row: a row with both set
    // fails just like a row with none.
    ASSERT_NE(row.payloadHandler == nullptr, row.messageHandler == nullptr);
    const bool payload = row.payloadHandler != nullptr;
    messageRows += payload ? 0 : 1;
    ASSERT_EQ(ProbedProcessor::mFunctionMapper.count(row.name), payload ? 1u : 0u);
    ASSERT_EQ(ProbedProcessor::mFunctionMessageObjectMapper.count(row.name), payload ? 0u : 1u);
    const auto target = payload ? ProbedProcessor::mFunctionMapper.at(row.name).target
                                : ProbedProcessor::mFunctionMessageObjectMapper.at(row.name).target;
    // The map entries outlive this local processor. With a null target they keep no object pointer
    // there that would dangle once the processor is gone.
    EXPECT_EQ(target, nullptr);
  }
  // 71 payload rows and 14 message rows make the 85 names. The map sizes must equal these counts,
  // which rules out entries from outside the table. A new row raises 85 and one of the other two.
  EXPECT_EQ(names.size(), 85u);
  EXPECT_EQ(messageRows, 14u);
  EXPECT_EQ(ProbedProcessor::mFunctionMessageObjectMapper.size(), 14u);
  EXPECT_EQ(ProbedProcessor::mFunctionMapper.size(), 71u);
  EXPECT_FALSE(logged(50, "Handler table holds a name twice"));

  const auto& routed = TessalyBLMessageProcessor::RoutedMessageNames();
  // Compares the order too, since the registration payload is built in the order of this list.
  ASSERT_EQ(std::vector<std::string>(routed.begin(), routed.end()), kRoutedNames);
  for (const std::string& name : kRoutedNames) {
    EXPECT_EQ(names.count(name), name == kUnhandledRoutedName ? 0u : 1u) << name;
  }
}

// Start-up makes its clients in order with the applet's identity: the
// command center hears of the routed names first, once, before anything
// else is sent; the containers are addressed as "Tessaly_BL" "1.0".
TEST_F(TessalyBLMessageProcessorTest, StartUpRegistersTheRoutedNamesOnceAndMakesEveryClient) {
  TessalyBLMessageProcessor processor;
  ASSERT_EQ(processor.initialize(kArguments, &init), 1);
  const auto sent = FakeHost::Get().Sent();
  ASSERT_FALSE(sent.empty());
  const MessageObject& registration = sent.front();
  EXPECT_EQ(registration.message, "VOVC.CmdCntr.registerMsg");
  EXPECT_EQ(registration.targetType, "CmdCtr");
  EXPECT_EQ(registration.targetID, "");
  EXPECT_EQ(registration.targetVersion, "");
  EXPECT_EQ(registration.targetInstanceID, "");
  EXPECT_TRUE(registration.isAsync);
  EXPECT_EQ(registration.sourceID, "Tessaly_BL");
  EXPECT_EQ(registration.sourceVersion, "4.2");
  EXPECT_EQ(registration.sourceInstanceID, "bl-1");
  size_t registrations = 0;
  for (const MessageObject& message : sent) registrations += message.message == registration.message;
  EXPECT_EQ(registrations, 1u);

  // The payload is compared as text, not as parsed XML, so the order of the names, the attribute
  // and the absence of white space all count.
  std::string expected = "<msgTypes>";
  for (const std::string& name : kRoutedNames) {
    expected += "<msgType sendMessageViaMainThread=\"false\">" + name + "</msgType>";
  }
  expected += "</msgTypes>";
  EXPECT_EQ(registration.xmlData, expected);
  // The fake host keeps the first 1023 characters of a line.
  const std::string line = "Sending VOVC.CmdCntr.registerMsg with payload:" + expected;
  // The markup around the 33 names alone takes 33 times 52, or 1716 characters, so the logged line
  // is certainly cut. The comparison therefore covers only as many characters as were kept, while
  // the format string, which is short, must match whole.
  bool registrationLogged = false;
  for (const auto& entry : FakeHost::Get().Logs()) {
    registrationLogged |= entry.level == 30 && entry.component == "OstrelBLMessageProcessor" &&
                          entry.format == "Sending VOVC.CmdCntr.registerMsg with payload:%s" &&
                          line.compare(0, entry.formatted.size(), entry.formatted) == 0;
  }
  EXPECT_TRUE(registrationLogged);

  ASSERT_NE(processor.getNotificationManagerClient(), nullptr);
  ASSERT_NE(processor.getCmdCntrClient(), nullptr);
  // A client does not show its address by itself, so each one is made to send a command and the
  // target is read from that. This also catches the two containers being swapped.
  const struct {
    ContainerClient* client;
    const char* target;
  } containers[] = {{processor.getContainerClient(), "Q7Container_BL"},
                    {processor.getUINativeContainerClient(), "Q7Container_UINative"}};
  for (const auto& container : containers) {
    SCOPED_TRACE(container.target);
    ASSERT_NE(container.client, nullptr);
    // Clears the messages of start-up and of the previous round, so that the single message
    // counted below belongs to this container.
    FakeHost::Get().Reset();
    container.client->ShowContainerWindow();
    ASSERT_EQ(FakeHost::Get().Sent().size(), 1u);
    const MessageObject command = FakeHost::Get().Sent().front();
    EXPECT_EQ(command.targetType, "Applet");
    EXPECT_EQ(command.targetID, container.target);
    EXPECT_EQ(command.targetVersion, "1.0");
    EXPECT_EQ(command.sourceID, "Tessaly_BL");
    // The container clients give "1.0" as the source version, not the 4.2 of the arguments that
    // the command-center client uses; the instance ID still comes from the arguments.
    EXPECT_EQ(command.sourceVersion, "1.0");
    EXPECT_EQ(command.sourceInstanceID, "bl-1");
  }
}

// Every name of the table reaches a handler through the dispatch, also the
// names of the handlers not built yet, which answer empty; the one routed
// name without a handler is answered as unknown.
TEST_F(TessalyBLMessageProcessorTest, EveryTableNameReachesItsHandlerAndTheFileProgressNoticeDoesNot) {
  TessalyBLMessageProcessor processor;
  ASSERT_EQ(processor.initialize(kArguments, &init), 1);
  for (const auto& row : TessalyBLMessageProcessor::HandlerTable()) {
    MessageObject message;
    message.message = row.name;
    message.xmlData = "<payload/>";
    AppletMessageOutput output;
    // The result says whether a handler was found, not whether it succeeded, so names without a
    // built handler pass as well. The handlers really run, one after another on the same
    // processor, and may send messages.
    EXPECT_TRUE(processor.processMessage(message.message, message.xmlData, output, message)) << row.name;
  }

  // The handlers run above may have sent messages; without this reset the check that the notice
  // sends nothing would count theirs.
  FakeHost::Get().Reset();
  MessageObject notice;
  notice.message = kUnhandledRoutedName;
  notice.xmlData = "<message><cloudid>c1</cloudid></message>";
  AppletMessageOutput output;
  EXPECT_FALSE(processor.processMessage(notice.message, notice.xmlData, output, notice));
  TessalyReleaseFunction slot = nullptr;
  EXPECT_STREQ(output.GetOutput(&slot), "");
  bool notFound = false;
  for (const auto& line : FakeHost::Get().Logs()) {
    notFound |= line.level == 20 && line.tag == "MethodNotFound";
  }
  EXPECT_TRUE(notFound);
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
}

// The job manager the processor owns sends through the processor's
// command-center client and reads the processor's preference state.
TEST_F(TessalyBLMessageProcessorTest, TheJobManagerReachesTheEngineThroughTheProcessor) {
  // The clock is replaced before the processor exists and, being declared earlier, is put back
  // only after the processor is destroyed. The wait is then counted instead of spent.
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock useClock(clock);
  TessalyBLMessageProcessor processor;
  ASSERT_EQ(processor.initialize(kArguments, &init), 1);
  FakeHost::Get().Reset();

  // Without granted authentication the request waits its ten seconds first.
  EXPECT_TRUE(processor.getJobManager().enableJob("c1", "bl-1"));
  EXPECT_EQ(clock.sleepCount(), 10u);
  const auto sent = FakeHost::Get().Sent();
  // The wait running out does not drop the request: it is sent all the same, and enableJob reports
  // true.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, "sync.in.request.job.enable");
  EXPECT_EQ(sent[0].targetType, "CmdCtr");
  EXPECT_EQ(sent[0].targetID, "KEST");
  EXPECT_EQ(sent[0].sourceID, "Tessaly_BL");
  EXPECT_EQ(XmlQuery(sent[0].xmlData, "//cloudid"), "c1");

  // No sync folder is known yet, so no job is asked for: the UI is told
  // the folder could not be made.
  FakeHost::Get().Reset();
  processor.getPreferencesData().setCloudPreference("c1", {"on", "/home/u/Orvane Files"});
  EXPECT_FALSE(processor.getJobManager().createJob("c1", "r-1", "", "", true, true, "default"));
  const auto dialogs = FakeHost::Get().Sent();
  // The dialog is the only message, which shows that no create request went out before createJob
  // gave up.
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].message, "ShowSyncErrorDialog");
  EXPECT_EQ(XmlQuery(dialogs[0].xmlData, "/data/context/reason"), "JobCreationFailure");
  EXPECT_FALSE(processor.isEngineAuthGranted());
}

// Start-up returns 1 and the store object exists in both rounds; only the database handle differs.
// Code that needs the database must therefore check getDBHandle, as a non-null store is not
// enough.
TEST_F(TessalyBLMessageProcessorTest, OpensTheStoreAtStartUpAndStartsAlsoWhenItCannot) {
  for (const bool withFolder : {true, false}) {
    SCOPED_TRACE(withFolder ? "with the store's folder" : "without the store's folder");
    // Each round has its own home. With a shared one, the folder made in the first round would
    // still be there in the second.
    ScopedTestHome caseHome;
    if (withFolder) {
      ASSERT_TRUE(caseHome.makeYarrowFolder());
    }
    FakeHost::Get().Reset();
    TessalyBLMessageProcessor processor;
    ASSERT_EQ(processor.initialize(kArguments, &init), 1);

    FileSyncDataManager* store = processor.getFileSyncDataManager();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getLocalDBPath(), caseHome.yarrowFolder() + "/filesync.db");
    EXPECT_EQ(withFolder, store->getDBHandle() != nullptr);
    EXPECT_EQ(withFolder, std::filesystem::is_regular_file(caseHome.yarrowFolder() + "/filesync.db"));
    // Start-up does not create the missing folder; it leaves the disk as it was and logs the error
    // instead.
    EXPECT_EQ(withFolder, std::filesystem::exists(caseHome.yarrowFolder()));
    EXPECT_EQ(!withFolder, logged(50, "There is some error in initialising the database"));

    if (withFolder) {
      // The store's analytics events reach the analytics applet through the
      // processor.
      FakeHost::Get().Reset();
      EXPECT_TRUE(store->sendAnalyticEvents("VOVC_FILES_SYNC_ERROR", "SQLITE_CANTOPEN"));
      const auto sent = FakeHost::Get().Sent();
      // One analytics call yields two messages, the event first and its ingest form second, while
      // the ingest call further down yields one.
      ASSERT_EQ(sent.size(), 2u);
      EXPECT_EQ(sent[0].targetID, "Analytics_CoreExt");
      EXPECT_EQ(sent[0].message, "vovc.analytics.rqx.sendEvent");
      EXPECT_NE(sent[0].xmlData.find("SQLITE_CANTOPEN"), std::string::npos);
      EXPECT_EQ(sent[1].message, "vovc.analytics.ingest.sendEvent");

      // So does its file-sync ingest event.
      FakeHost::Get().Reset();
      ProcessorStoreServices services{processor};
      EXPECT_TRUE(services.sendFileSyncIngestEvent("log", "ovd_generated_bucketid", "b-1"));
      const auto ingest = FakeHost::Get().Sent();
      ASSERT_EQ(ingest.size(), 1u);
      EXPECT_EQ(ingest[0].targetID, "Analytics_CoreExt");
      EXPECT_EQ(ingest[0].message, "vovc.analytics.ingest.sendEvent");
      EXPECT_NE(ingest[0].xmlData.find("ovd_generated_bucketid"), std::string::npos);
    }
  }
}

// Exit status of the child below: whether a handler that ran after the
// program's static objects were destroyed still found the processor whole.
void HandleAfterStaticObjects() {
  MessageObject message;
  message.targetType = "Applet";
  message.message = "SigningOut";
  AppletMessageOutput output;
  // GetInstance has to return the processor that the child started before exiting. Its SigningOut
  // handler sends HideStatusBar, which serves as the sign that the handler ran through.
  TessalyBLMessageProcessor::GetInstance()->processMessage(message.message, message.xmlData, output, message);
  for (const MessageObject& sent : FakeHost::Get().Sent()) {
    // _Exit ends the process at once, running no further exit handlers or destructors. Calling
    // std::exit again from inside an exit handler would be undefined behaviour.
    if (sent.message == "HideStatusBar") std::_Exit(0);
  }
  std::_Exit(3);
}

// At process exit host threads may still be inside processMessage: the
// process-wide processor is not destroyed with the program's static objects.
// The handler registered with atexit before the processor was made runs
// after every static object made later, the processor's storage included.
TEST(ProcessWideProcessorTest, IsStillWholeAfterTheStaticObjectsAreDestroyed) {
  // In this style the child starts the test program afresh and runs only this test. A plain fork
  // would inherit the instance that earlier tests already made through GetInstance, and then it
  // would not be newer than the atexit handler.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit handlers and static destructors run in reverse order of registration, so std::atexit must
  // come before the first GetInstance call in the child. The status 1 given to std::exit is never
  // the expected one: the handler turns it into 0 when the message was sent and 3 when not.
  EXPECT_EXIT(
      {
        // No store of the test's user is touched.
        setenv("HOME", "/nonexistent/tessaly-exit-test", 1);
        setenv("XDG_DATA_HOME", "/nonexistent/tessaly-exit-test", 1);
        FakeHost::Get().Reset();
        std::atexit(HandleAfterStaticObjects);
        static InitializationStructure record = FakeHost::Record(false);
        TessalyBLMessageProcessor::GetInstance()->initialize(kArguments, &record);
        std::exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
