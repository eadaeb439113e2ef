// The simulated host driving the real applet bundle, loaded with dlopen the
// way the simhost program loads it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Bundle.h"
#include "Host.h"
#include "peers/EnginePeer.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#ifndef TESSALY_BUNDLE_PATH
#error "TESSALY_BUNDLE_PATH names the applet bundle under test"
#endif

namespace simhost {
namespace {

class SimhostBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_.set("HOME", home_.path()).set("XDG_DATA_HOME", home_.path());
    // A copy of its own for each test: a bundle stays loaded once opened, and
    // the applet in it starts only once.
    const std::string copy = home_.file("libtessaly_bundle.so");
    std::filesystem::copy_file(TESSALY_BUNDLE_PATH, copy);
    std::string error;
    ASSERT_TRUE(bundle_.open(copy, error)) << error;
    HostOptions options;
    options.stateDir = (std::filesystem::path(home_.path()) / ".simhost").string();
    options.appletDIR = std::filesystem::path(TESSALY_BUNDLE_PATH).parent_path().string();
    options.logLevel = 100;  // keep the trace free of log lines; tests read them from the host
    host_ = std::make_unique<Host>(bundle_.entries(), options, trace_);
  }

  void TearDown() override { host_.reset(); }

  void Start() {
    ASSERT_EQ(host_->start(host_->startupArguments()), 1);
    ASSERT_TRUE(host_->takeViolations().empty());
  }

  Host::Reply Deliver(const std::string& name, const std::string& payload,
                      const std::string& nullField = "") {
    return DeliverFrom("Tessaly_UI", name, payload, nullField);
  }

  Host::Reply DeliverFrom(const std::string& source, const std::string& name, const std::string& payload,
                          const std::string& nullField = "") {
    Message message = host_->toApplet(name, payload);
    message.sourceID = source;
    message.sourceVersion = "1.0";
    return host_->deliver(message, nullField);
  }

  // The folder of filesync.db below the Application Support folder, which
  // is the home here.
  std::string StoreFolder() const { return home_.path() + "/Vantrel/Yarrow"; }

  std::vector<SentMessage> SentInLastCallNamed(const std::string& name) const {
    std::vector<SentMessage> named;
    for (const SentMessage& sent : host_->sentInLastCall()) {
      if (sent.message.message == name) named.push_back(sent);
    }
    return named;
  }

  bool Logged(const std::string& text) const {
    for (const LogLine& line : host_->loggedInLastCall()) {
      if (line.describe().find(text) != std::string::npos) return true;
    }
    return false;
  }

  tessaly::testing::TempDir home_;
  tessaly::testing::ScopedEnv environment_;
  Bundle bundle_;
  std::ostringstream out_;
  Trace trace_{out_};
  std::unique_ptr<Host> host_;
};

TEST_F(SimhostBundleTest, StartsWithTheHostsArgumentsAndFinalizes) {
  Start();
  EXPECT_TRUE(
      Logged("[30 OstrelsUI/] Initialize called: <CommandLineArguments><appletID>Tessaly_BL</appletID>"));
  EXPECT_TRUE(Logged("Tessaly initialize"));
  EXPECT_EQ(host_->finish("simhost"), 0);
  EXPECT_TRUE(Logged("Finalize called: simhost"));
  EXPECT_TRUE(host_->takeViolations().empty());
}

TEST_F(SimhostBundleTest, AnUnknownMessageGetsTheEmptyConstantReply) {
  Start();
  const Host::Reply reply = Deliver("NoSuchMessage", "<data/>");
  EXPECT_EQ(reply.text, "");
  EXPECT_FALSE(reply.built);
  EXPECT_TRUE(Logged(
      "[20 OstrelsUI/AppletMessageManager MethodNotFound] WARN: NoSuchMessage message is not defined"));
  EXPECT_TRUE(host_->takeViolations().empty());
}

TEST_F(SimhostBundleTest, RecordsWithANullTextAreRefused) {
  Start();
  for (const char* field : {"targetType", "targetID", "targetVersion", "targetInstanceID", "sourceID",
                            "sourceVersion", "sourceInstanceID", "message", "xmlData", "record"}) {
    const Host::Reply reply = Deliver("Init", "<data/>", field);
    EXPECT_EQ(reply.text, "InvalidArguments") << field;
    EXPECT_FALSE(reply.built) << field;
    EXPECT_TRUE(host_->loggedInLastCall().empty()) << field;
  }
  // A NULL requestID is allowed: the record is dispatched.
  EXPECT_EQ(Deliver("NoSuchMessage", "", "requestID").text, "");
  EXPECT_TRUE(Logged("MethodNotFound"));
  EXPECT_TRUE(host_->takeViolations().empty());
}

// The UI applet's start is answered by the initial view, sent to the UI while
// "Init" is served.
TEST_F(SimhostBundleTest, TheUIsInitIsServed) {
  Start();
  const Host::Reply reply = Deliver("Init", "<data><uiInstanceID>UI-1</uiInstanceID></data>");
  EXPECT_FALSE(Logged("MethodNotFound")) << "the panel does not serve \"Init\"";
  EXPECT_EQ(reply.text, "Success");
  bool initSent = false;
  for (const SentMessage& sent : host_->sentInLastCall()) {
    if (sent.message.targetType == "Applet" && sent.message.targetID == "Tessaly_UI" &&
        sent.message.message == "INIT") {
      initSent = true;
      EXPECT_NE(sent.message.xmlData.find("<syncPreference>off</syncPreference><screens></screens></data>"),
                std::string::npos)
          << sent.message.xmlData;
    }
  }
  EXPECT_TRUE(initSent);
  EXPECT_TRUE(host_->takeViolations().empty());
}

TEST_F(SimhostBundleTest, EveryReplyIsReleasedExactlyOnceInEveryReplyMode) {
  for (ReplyMode mode : {ReplyMode::Mixed, ReplyMode::Allocated, ReplyMode::Constant}) {
    host_->setReplyMode(mode);
    if (mode == ReplyMode::Mixed) Start();
    Deliver("Init", "<data><uiInstanceID>UI-1</uiInstanceID></data>");
    Deliver("NoSuchMessage", "<data/>");
    // The answer goes out through the host, whose reply the applet releases.
    DeliverFrom("AppsPanel_BL", "vovc.app.GetActiveCloudRequest",
                "<request><requestid>R</requestid></request>");
    EXPECT_EQ(SentInLastCallNamed("any.app.GetActiveCloudResponse").size(), 1u);
    EXPECT_TRUE(host_->takeViolations().empty());
  }
  EXPECT_EQ(host_->finish("simhost"), 0);
  EXPECT_TRUE(host_->takeViolations().empty());
  const Summary counts = host_->counts();
  EXPECT_GE(counts.hostBuiltReplies, 1u);  // at least the one of the allocating round
  EXPECT_EQ(counts.hostReleased, counts.hostBuiltReplies);
  EXPECT_EQ(host_->ledger().outstanding(), 0u);
  EXPECT_EQ(counts.messagesIn, 9u);
}

// The values of the first column of `sql` on the database file at `path`,
// opened read-only from outside the applet.
std::vector<std::string> ReadColumn(const std::string& path, const std::string& sql) {
  std::vector<std::string> values;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        values.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "<null>");
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return values;
}

TEST_F(SimhostBundleTest, StartUpCreatesFilesyncDbAtSchemaVersion6InTheStoresFolder) {
  ASSERT_TRUE(std::filesystem::create_directories(StoreFolder()));
  Start();
  const std::string db = StoreFolder() + "/filesync.db";
  ASSERT_TRUE(std::filesystem::is_regular_file(db));
  EXPECT_EQ(ReadColumn(db, "SELECT value FROM global_data WHERE key = 'schema_version'"),
            std::vector<std::string>{"6"});
  EXPECT_EQ(ReadColumn(db, "SELECT value FROM global_data WHERE key = 'active_userID'"),
            std::vector<std::string>{""});
  EXPECT_FALSE(Logged("There is some error in initialising the database"));
  EXPECT_TRUE(SentInLastCallNamed("vovc.analytics.rqx.sendEvent").empty());
}

TEST_F(SimhostBundleTest, WithoutTheStoresFolderStartUpGoesOnAndCreatesNoFolder) {
  Start();
  EXPECT_TRUE(
      Logged("[50 OstrelsUI/OstrelBLMessageProcessor] There is some error in initialising the database"));
  EXPECT_FALSE(std::filesystem::exists(StoreFolder()));
  EXPECT_FALSE(std::filesystem::exists(home_.path() + "/Vantrel"));
  // The panel serves messages all the same.
  EXPECT_EQ(Deliver("UserContextData", "<feature-response/>").text, "Success");
}

// The sign-in road through the real bundle: the engine's bucket-id answer
// starts the post-sign-in step, which waits for the container's
// "SignInComplete"; one that comes before the wait or during it (from a
// second thread) is never lost, a late one starts nothing, and the workflow
// asks the container for the profile once per sign-in. The bundle's wait
// runs on its own system clock, out of a test's reach: the signal after the
// wait has timed out is tested on the fake clock beside the sign-in
// (panel/signin).
TEST_F(SimhostBundleTest, TheSignInRoadRunsWithSignInCompleteBeforeOrDuringTheWait) {
  Start();
  Peer* container = host_->router().find("Q7Container_BL");
  ASSERT_NE(container, nullptr);
  const auto profileRequests = [&] {
    size_t n = 0;
    for (const Message& message : container->received()) n += message.message == "GetUserProfileXml";
    return n;
  };
  const auto waiting = [&] {
    for (const LogLine& line : host_->loggedInLastCall()) {
      if (line.describe().find("SigninComplete is not executed yet") != std::string::npos) return true;
    }
    return false;
  };
  const std::string answer = "<message><status>success</status><bucketid>B-1</bucketid></message>";
  enum When { kBefore, kDuring };
  size_t runs = 0;
  for (When when : {kBefore, kDuring}) {
    SCOPED_TRACE(when);
    if (when == kBefore) {
      EXPECT_EQ(DeliverFrom("Q7Container_BL", "SignInComplete", "<data/>").text, "Success");
    }
    std::thread engine(
        [&] { EXPECT_EQ(DeliverFrom("KEST", "sync.out.response.app.getbucketid", answer).text, "Success"); });
    if (when == kDuring) {
      while (!waiting()) std::this_thread::yield();
      EXPECT_EQ(DeliverFrom("Q7Container_BL", "SignInComplete", "<data/>").text, "Success");
    }
    engine.join();
    EXPECT_EQ(profileRequests(), ++runs);
    // The workflow ran; a late signal and a second answer start nothing.
    EXPECT_EQ(DeliverFrom("Q7Container_BL", "SignInComplete", "<data/>").text, "Success");
    EXPECT_EQ(DeliverFrom("KEST", "sync.out.response.app.getbucketid", answer).text, "Success");
    EXPECT_EQ(profileRequests(), runs);
    EXPECT_EQ(DeliverFrom("Core", "SigningOut", "<data/>").text, "Success");
    EXPECT_EQ(DeliverFrom("Core", "SignedOut", "<data/>").text, "Success");
  }
  EXPECT_TRUE(host_->takeViolations().empty());
}

TEST_F(SimhostBundleTest, ActiveCloudRequestsOfAnotherAppletAreAnsweredThroughTheCommandCenter) {
  Start();
  const std::string context =
      "<UserContextData><feature-response>"
      "<feature-entry id=\"ovd.fw.tessalyEnabled\" state=\"true\"/>"
      "<feature-entry id=\"ovd.fw.ovePrivate\" state=\"ENABLED\"><data><![CDATA[<feature-data><grv-response>"
      "<payload>[{\"id\": \"5F0C2E4A-7B1D-4C3E-9A8F-1D2E3F4A5B6C\", \"etag\": \"1\", \"name\": \"Harbor\"},"
      "{\"id\": \"C7A9E1B3-2D4F-4A6C-8E0B-9F1A2B3C4D5E\", \"etag\": \"2\", \"name\": \"Field\"}]</payload>"
      "</grv-response></feature-data>]]></data></feature-entry>"
      "</feature-response></UserContextData>";
  const Host::Reply contextReply = DeliverFrom("Q7Container_BL", "UserContextData", context);
  EXPECT_EQ(contextReply.text, "Success");
  EXPECT_FALSE(contextReply.built);

  const Host::Reply reply = DeliverFrom("AppsPanel_BL", "vovc.app.GetActiveCloudRequest",
                                        "<request><requestid>REQ-7</requestid></request>");
  EXPECT_EQ(reply.text, "Success");
  EXPECT_FALSE(reply.built);
  const std::vector<SentMessage> answers = SentInLastCallNamed("any.app.GetActiveCloudResponse");
  ASSERT_EQ(answers.size(), 1u);
  const Message& answer = answers[0].message;
  EXPECT_EQ(answer.targetType, "CmdCtr");
  EXPECT_EQ(answer.targetID, "AppsPanel_BL");
  EXPECT_EQ(answer.targetVersion, "1.0");
  EXPECT_EQ(answer.targetInstanceID, "");
  EXPECT_EQ(answer.sourceID, "Tessaly_BL");
  EXPECT_EQ(answers[0].answeredBy, "CmdCtr->AppsPanel_BL");
  pugi::xml_document payload;
  ASSERT_TRUE(payload.load_string(answer.xmlData.c_str())) << answer.xmlData;
  const pugi::xml_node response = payload.child("response");
  EXPECT_STREQ(response.child_value("type"), "any.app.GetActiveCloudResponse");
  EXPECT_STREQ(response.child_value("requestid"), "REQ-7");
  // No user has signed in yet.
  EXPECT_STREQ(response.child("error").attribute("code").value(), "Err_SignInPending");
  EXPECT_STREQ(response.child("error").attribute("desc").value(), "User is not Signed In");

  // The clouds are not the panel's current list before the sign-in work, so
  // there is no choice to offer.
  EXPECT_EQ(DeliverFrom("AppsPanel_BL", "vovc.app.ChangeActiveCloudRequest", "<request/>").text, "Success");
  EXPECT_TRUE(host_->sentInLastCall().empty());
  EXPECT_TRUE(host_->takeViolations().empty());
}

// The main road through the real bundle, with the engine answering from
// threads of its own: the engine launched, the sign-in with its grant, the
// public cloud's job created and enabled on the engine's answers (each
// delivered from another thread while the applet's send waits), the engine's
// status, quota and progress (from the engine's thread) in the view and the
// status bar, and sync turned off in the preferences.
class SimhostMainRoadTest : public SimhostBundleTest {
 protected:
  static constexpr const char* kPublicCloud = "00000000-0000-0000-0000-000000000000";

  // One step: `action`, then everything it caused, the engine's answers from
  // its thread included.
  template <typename Action>
  void Step(Action action) {
    host_->beginAction();
    action();
    host_->endAction();
    EXPECT_TRUE(host_->takeViolations().empty());
    EXPECT_TRUE(host_->router().engine().takeProblems().empty());
  }

  Host::Reply StepDeliver(const std::string& source, const std::string& name, const std::string& payload) {
    Host::Reply reply;
    Step([&] { reply = DeliverFrom(source, name, payload); });
    return reply;
  }

  void EngineNotify(const std::string& kind, const std::string& children) {
    Step([&] {
      std::string error;
      EXPECT_TRUE(host_->router().engine().notify(kind, kPublicCloud, children, error)) << error;
    });
  }

  // The payloads of `name` sent to `target` (a target id) in the last step.
  std::vector<std::string> Sent(const std::string& target, const std::string& name) const {
    std::vector<std::string> payloads;
    for (const SentMessage& sent : host_->sentInLastCall()) {
      if (sent.message.targetID == target && sent.message.message == name) {
        payloads.push_back(sent.message.xmlData);
      }
    }
    return payloads;
  }

  // The replies to `name` delivered to the applet in the last step.
  std::vector<std::string> DeliveredReplies(const std::string& name) const {
    std::vector<std::string> replies;
    for (const Host::Delivered& delivered : host_->deliveredInLastCall()) {
      if (delivered.message.message == name) replies.push_back(delivered.reply.text);
    }
    return replies;
  }

  // What the preferences say of the public cloud's sync.
  std::string FileSyncPreference() {
    const Host::Reply reply =
        StepDeliver("Q7Prefs_CoreExt", "GetFileSyncPref",
                    std::string("<filePrefs><cloudId>") + kPublicCloud + "</cloudId></filePrefs>");
    pugi::xml_document document;
    if (!document.load_string(reply.text.c_str())) return "not XML: " + reply.text;
    return document.child("filePrefs").child_value("fileSync");
  }

  // The sign-in road; the engine answers the sign-in work's requests in
  // `mode` (afterwards it answers later).
  void SignIn(EnginePeer::Mode mode = EnginePeer::Mode::BeforeReturn) {
    ASSERT_TRUE(std::filesystem::create_directories(StoreFolder()));
    host_->router().localization().define("$$$/Tessaly/StatusBarSyncingText",
                                          "Syncing @#<filesSynced>@# of @#<totalFiles>@# files");
    Start();
    EXPECT_EQ(StepDeliver("Tessaly_UI", "Init", "<data><uiInstanceID>UI-1</uiInstanceID></data>").text,
              "Success");
    EXPECT_EQ(StepDeliver("Q7Container_BL", "kestrunLaunched", "<data/>").text, "Success");
    EXPECT_EQ(StepDeliver("Q7Container_BL", "UserContextData",
                          "<UserContextData><feature-response>"
                          "<feature-entry id=\"ovd.fw.tessalyEnabled\" state=\"true\"/>"
                          "<feature-entry id=\"ovd.files.preference.sync.default\" state=\"ENABLED\"/>"
                          "<feature-entry id=\"ovd.fw.loading.OVDCloudSync\" state=\"ENABLED\"/>"
                          "<feature-entry id=\"ovd.fw.ovePrivate\" state=\"DISABLED\"/>"
                          "</feature-response></UserContextData>")
                  .text,
              "Success");
    std::string error;
    ASSERT_TRUE(host_->router().configure("profile",
                                          "<profileData><Email>ann@example.com</Email><UserID>U-1</UserID>"
                                          "<AuthID>A-1</AuthID><AccountType>paid</AccountType></profileData>",
                                          error))
        << error;
    EXPECT_EQ(StepDeliver("Q7Container_BL", "SignInComplete", "<data/>").text, "Success");
    host_->router().engine().setMode(mode);
    EXPECT_EQ(StepDeliver("KEST", "sync.out.broadcast.auth.status",
                          "<message><authstate>granted</authstate><userid>U-1</userid></message>")
                  .text,
              "Success");
    host_->router().engine().setMode(EnginePeer::Mode::Later);
  }
};

// The engine answers later, as the real one does: the sign-in work runs on
// the engine thread that delivers the bucket-id answer and waits there for
// the destruction of the old job, which another engine thread confirms
// before the work goes on to create the job.
TEST_F(SimhostMainRoadTest, TheSignInRunsWithTheEngineAnsweringLater) {
  SignIn(EnginePeer::Mode::Later);
  EXPECT_EQ(DeliveredReplies("sync.out.response.job.create"), std::vector<std::string>{"Success"});
  EXPECT_EQ(DeliveredReplies("sync.out.response.job.enable"), std::vector<std::string>{"Success"});
  const std::string trace = out_.str();
  const size_t destroyed = trace.find("sync.out.response.job.destroy  from KEST");
  const size_t created = trace.find("CmdCtr:KEST  sync.in.request.job.create");
  ASSERT_NE(destroyed, std::string::npos);
  ASSERT_NE(created, std::string::npos);
  EXPECT_LT(destroyed, created)
      << "the job was created before the engine confirmed the old one's destruction";
  EXPECT_EQ(FileSyncPreference(), "on");
  EXPECT_TRUE(host_->takeViolations().empty());
}

TEST_F(SimhostMainRoadTest, FromSignInToASyncingViewAndSyncTurnedOff) {
  SignIn();
  const std::string folder = home_.path() + "/Orvane Files";

  // The create document as the engine received it.
  std::vector<Message> creates;
  for (const Message& got : host_->router().engine().received()) {
    if (got.message == "sync.in.request.job.create") creates.push_back(got);
  }
  ASSERT_EQ(creates.size(), 1u);
  pugi::xml_document create;
  ASSERT_TRUE(create.load_string(creates[0].xmlData.c_str())) << creates[0].xmlData;
  const pugi::xml_node request = create.child("message");
  EXPECT_STREQ(request.child_value("userid"), "U-1");
  EXPECT_STREQ(request.child_value("cloudid"), kPublicCloud);
  EXPECT_STREQ(request.child_value("job"), "files");
  EXPECT_STREQ(request.child_value("type"), "sync.in.request.job.create");
  EXPECT_STREQ(request.child_value("remotepath"), "/files");
  EXPECT_EQ(request.child_value("localpath"), folder);
  EXPECT_NE(std::string(request.child_value("requestid")), "");
  // The engine's answer enabled the job, and the preference is "on".
  EXPECT_EQ(DeliveredReplies("sync.out.response.job.create"), std::vector<std::string>{"Success"});
  EXPECT_EQ(Sent("KEST", "sync.in.request.job.enable").size(), 1u);
  EXPECT_EQ(DeliveredReplies("sync.out.response.job.enable"), std::vector<std::string>{"Success"});
  EXPECT_EQ(FileSyncPreference(), "on");
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // Syncing: the status bar with the pause action, the tray icon, the view.
  const std::string syncing =
      "<status>syncing</status><majorstate>syncing</majorstate><minorstate>transferring</minorstate>";
  EngineNotify("status", syncing);
  const std::vector<std::string> bars = Sent("Q7Container_BL", "ShowStatusBar");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NE(
      bars[0].find("<actionType>pause</actionType><onActionMessage>StatusBarPauseSync</onActionMessage>"),
      std::string::npos)
      << bars[0];
  const std::vector<std::string> icons = Sent("Q7Container_BL", "ChangeNotificationIcon");
  ASSERT_FALSE(icons.empty());
  EXPECT_NE(icons.back().find("<iconType>sync</iconType>"), std::string::npos) << icons.back();
  std::vector<std::string> views = Sent("Tessaly_UI", "UPDATE_VIEW");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_NE(views[0].find("<currentViewState>OL_STATE_SYNCING</currentViewState>"), std::string::npos)
      << views[0];
  // The same status again: no second view.
  EngineNotify("status", syncing);
  EXPECT_TRUE(Sent("Tessaly_UI", "UPDATE_VIEW").empty());

  // The quota shows in the view, the progress in the status bar and the view.
  EngineNotify("quota", "<total>10737418240</total><used>5368709120</used>");
  views = Sent("Tessaly_UI", "UPDATE_VIEW");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_NE(views[0].find("<percentage>50.000000</percentage>"), std::string::npos) << views[0];
  EXPECT_NE(views[0].find("<totalSpaceInBytes>10737418240</totalSpaceInBytes>"), std::string::npos)
      << views[0];
  EngineNotify("progress", "<items>3</items><total>12</total><timeleft>90</timeleft>");
  const std::vector<std::string> progressBars = Sent("Q7Container_BL", "ShowStatusBar");
  ASSERT_EQ(progressBars.size(), 1u);
  EXPECT_NE(progressBars[0].find("<message>Syncing 3 of 12 files</message>"), std::string::npos)
      << progressBars[0];
  const std::vector<std::string> counts = Sent("Tessaly_UI", "File_Syncing_Status");
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_NE(counts[0].find("<data><fileSynced>3</fileSynced><totalFiles>12</totalFiles></data>"),
            std::string::npos)
      << counts[0];

  // The user turns sync off in the preferences view: the job is destroyed
  // on the engine's answer and the preference reads "off".
  EXPECT_EQ(StepDeliver("Tessaly_UI", "HandlePrefMessagesFromUI",
                        std::string("<data><userAction>SyncOn</userAction><value>false</value><cloudID>") +
                            kPublicCloud + "</cloudID></data>")
                .text,
            "Success");
  const std::vector<std::string> destroys = Sent("KEST", "sync.in.request.job.destroy");
  ASSERT_EQ(destroys.size(), 1u);
  EXPECT_NE(destroys[0].find(std::string("<cloudid>") + kPublicCloud + "</cloudid>"), std::string::npos);
  EXPECT_EQ(DeliveredReplies("sync.out.response.job.destroy"), std::vector<std::string>{"Success"});
  EXPECT_EQ(FileSyncPreference(), "off");
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  EXPECT_EQ(StepDeliver("Core", "SigningOut", "<data/>").text, "Success");
  EXPECT_EQ(StepDeliver("Core", "SignedOut", "<data/>").text, "Success");
  EXPECT_EQ(host_->finish("simhost"), 0);
  EXPECT_TRUE(host_->takeViolations().empty());
  EXPECT_TRUE(host_->unknownCommands().empty());
}

}  // namespace
}  // namespace simhost
