/*
 * Tests the runner from end to end: short scenario texts are parsed, played against a Host that
 * drives a fake applet, and judged by the returned summary and the text of the trace. Run() takes
 * one scenario down that whole path, and Failures() picks the failed lines out of the trace
 * collected so far. The fixture gives each test its own temporary folder, host options and trace,
 * and resets the fake applet, whose state is global. The "line N" in expected messages counts the
 * lines of the scenario string, starting at 1.
 */
#include "ScenarioRunner.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakeApplet.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

namespace simhost {
namespace {

using tessaly::testing::ScopedEnv;

// The order of the members matters: options_ is built from the path of dir_, and trace_ writes
// into out_, so each has to be declared after what it uses.
class SimhostScenarioRunnerTest : public ::testing::Test {
 protected:
  SimhostScenarioRunnerTest() : options_(testing::FakeHostOptions(dir_.path())) { testing::ResetFake(); }

  // Each call builds a new Host and runner, so the runner's counts, last reply and allowed
  // commands start afresh, while the trace goes on growing. The parse is checked with EXPECT_TRUE
  // because the ASSERT macros work only in functions that return void.
  Summary Run(const std::string& text) {
    Scenario scenario;
    std::string error;
    EXPECT_TRUE(ParseScenario(text, scenario, error)) << error;
    Host host(testing::FakeEntries(), options_, trace_);
    ScenarioRunner runner(host, trace_);
    return runner.run(scenario);
  }

  // The FAIL lines of the trace.
  std::string Failures() const {
    std::istringstream in(out_.str());
    std::string line, failures;
    while (std::getline(in, line)) {
      if (line.find("FAIL") != std::string::npos) failures += line + "\n";
    }
    return failures;
  }

  tessaly::testing::TempDir dir_;
  HostOptions options_;
  std::ostringstream out_;
  Trace trace_{out_};
};

TEST_F(SimhostScenarioRunnerTest, PassingExpectationsOfEveryKind) {
  // On "send" the fake applet sends a message of its own, given in the payload as type, ID, name
  // and data split by |, and returns the answer it got. That is why Core||IsOnline| leads to both
  // a sent message and the reply "true".
  const Summary s =
      Run("start\n"
          "expect result 1\n"
          "deliver send payload Core||IsOnline|<valid/>\n"
          "expect reply true\n"
          "expect reply-has ru\n"
          "expect sent Core IsOnline\n"
          "expect sent Core: IsOnline has <valid/>\n"
          "expect not-sent Applet IsOnline\n"
          "deliver send payload "
          "CmdCtr||VOVC.CmdCntr.registerMsg|<msgTypes><msgType>sync.out.x</msgType></msgTypes>\n"
          "expect registered sync.out.x\n"
          "deliver sync.out.x from KEST\n"
          "expect reply\n"
          "deliver log payload ${instance}\n"
          "expect logged [40 FakeModule/FakeComponent FakeTag] said INST-1 7\n"
          "deliver constant null xmlData\n"
          "expect reply InvalidArguments\n"
          "expect released\n"
          "finalize\n"
          "expect result 0\n");
  EXPECT_EQ(Failures(), "");
  EXPECT_EQ(s.failed, 0u);
  // Twelve of the steps are expectations; start, deliver and finalize add nothing when they
  // succeed.
  EXPECT_EQ(s.passed, 12u);
  // Five deliver steps go in, but only the two "send" ones make the applet send a message.
  EXPECT_EQ(s.messagesIn, 5u);
  EXPECT_EQ(s.messagesOut, 2u);
  EXPECT_NE(out_.str().find("== summary: messages in 5, out 2;"), std::string::npos);
}

TEST_F(SimhostScenarioRunnerTest, FailedExpectationsAreCountedAndExplained) {
  // All steps but start and the first deliver go wrong, and the run still reaches the last one: 13
  // steps give 11 failures.
  const Summary s =
      Run("expect reply x\n"
          "expect result 1\n"
          "start\n"
          "deliver send payload Core||IsOnline|\n"
          "expect reply false\n"
          "expect sent Applet:Tessaly_UI INIT\n"
          "expect not-sent Core IsOnline\n"
          "expect logged anything\n"
          "expect registered never.registered\n"
          "deliver unregistered.name from KEST\n"
          "set no-such-setting 1\n"
          "set replies sometimes\n"
          "note ${nothing}\n");
  EXPECT_EQ(s.failed, 11u);
  EXPECT_EQ(s.passed, 0u);
  const std::string failures = Failures();
  EXPECT_NE(failures.find("line 1: expect reply x  -- no message was delivered before"), std::string::npos);
  EXPECT_NE(failures.find("line 5: expect reply false  -- got \"true\""), std::string::npos);
  EXPECT_NE(failures.find("sent in the last call: Core/1.0 IsOnline;"), std::string::npos);
  EXPECT_NE(failures.find("\"unregistered.name\" is not registered; not delivered"), std::string::npos);
  EXPECT_NE(failures.find("unknown variable ${nothing}"), std::string::npos);
  EXPECT_EQ(s.messagesIn, 1u);  // the unregistered engine message was held back
}

// A command no peer knows is reported and fails the run unless the scenario
// allowed it; a NULL answer reaches the applet as NULL; broadcasts can be
// expected.
TEST_F(SimhostScenarioRunnerTest, UnknownCommandsNullAnswersAndBroadcasts) {
  const Summary s =
      Run("start\n"
          "allow-unknown Core Allowed\n"
          "deliver send payload Core||Allowed|\n"
          "deliver send payload Core||NotAllowed|\n"
          "deliver send payload Applet|NoSuchApplet|X|\n"
          "answer-null Core IsOnline\n"
          "deliver send payload Core||IsOnline|\n"
          "expect reply (null)\n"
          "deliver send payload CmdCtr|Broadcast|vntproduct.files.updateCloudsList|<clouds n='2'/>\n"
          "expect broadcast vntproduct.files.updateCloudsList has n='2'\n"
          "expect broadcast never.sent\n");
  // The allowed command is counted here too: allowing it keeps it out of the failures, not out of
  // this number.
  EXPECT_EQ(s.unknownCommands, 3u);
  EXPECT_EQ(s.passed, 2u);
  EXPECT_EQ(s.failed, 3u);  // the missing broadcast and two unknown commands
  const std::string failures = Failures();
  EXPECT_NE(failures.find("unknown command Core NotAllowed"), std::string::npos);
  EXPECT_NE(failures.find("unknown command Applet:NoSuchApplet X"), std::string::npos);
  EXPECT_EQ(failures.find("unknown command Core Allowed"), std::string::npos);
  EXPECT_NE(out_.str().find("unknown commands 3;"), std::string::npos);
}

// The engine's scripted answers and notifications reach the applet through
// the command center within the step that caused them; what the peers got
// can be expected.
TEST_F(SimhostScenarioRunnerTest, EngineAnswersNotificationsAndWhatPeersGot) {
  // The two message types have to be registered first, because the runner holds back what the
  // command center would not route. The progress notification is not in that list and therefore
  // fails.
  const Summary s = Run(
      "start\n"
      "deliver send payload "
      "CmdCtr||VOVC.CmdCntr.registerMsg|<msgTypes><msgType>sync.out.response.job.create</msgType>"
      "<msgType>sync.out.notify.job.status</msgType></msgTypes>\n"
      "engine answer job.create already_exists <note>again</note>\n"
      "deliver send payload CmdCtr|KEST|sync.in.request.job.create|<message><cloudid>C9</cloudid></message>\n"
      "expect delivered sync.out.response.job.create\n"
      "expect got KEST sync.in.request.job.create has <cloudid>C9</cloudid>\n"
      "expect not-got KEST sync.in.request.job.destroy\n"
      "engine notify status C9 <majorstate>idle</majorstate>\n"
      "expect delivered sync.out.notify.job.status reply\n"
      "expect delivered sync.out.notify.job.status reply Success\n"
      "engine notify progress C9\n"
      "engine notify weather C9\n"
      "engine answer job.create maybe\n"
      "expect got Nobody X\n"
      "dictionary $$$/Tessaly/Greeting Hello\n"
      "deliver send payload "
      "Applet|LocManager_CoreExt|LocalizeData|<localize><localizeData><data>$$$/Tessaly/Greeting"
      "</data></localizeData></localize>\n"
      "expect reply-has >Hello<\n"
      "expect got LocManager_CoreExt LocalizeData\n");
  const std::string failures = Failures();
  EXPECT_EQ(s.passed, 6u) << out_.str();
  EXPECT_EQ(s.failed, 5u);
  // A bare "reply" asks for an empty reply and passes; "reply Success" for the same delivery fails
  // and quotes the empty reply it found.
  EXPECT_NE(failures.find("reply Success  -- the reply was \"\""), std::string::npos) << failures;
  EXPECT_NE(failures.find("\"sync.out.notify.job.progress\" is not registered; not delivered"),
            std::string::npos);
  // An unknown kind has no message name, so it gets past the routing check and fails in the engine
  // peer instead.
  EXPECT_NE(failures.find("no notification \"weather\""), std::string::npos);
  EXPECT_NE(failures.find("unknown status \"maybe\""), std::string::npos);
  EXPECT_NE(failures.find("no peer is called \"Nobody\""), std::string::npos);
  // Looks at what the applet itself received: the scripted status, followed by the extra text of
  // the engine answer step.
  bool answered = false;
  for (const testing::FakeReceived& r : testing::Fake().received) {
    answered = answered ||
               (r.message == "sync.out.response.job.create" &&
                r.xmlData.find("<status>already_exists</status><note>again</note>") != std::string::npos);
  }
  EXPECT_TRUE(answered);
}

TEST_F(SimhostScenarioRunnerTest, ContractBreachesFailTheStepThatCausedThem) {
  // "send-keep" holds on to the host's reply and "null-reply" returns NULL, so each breaks the
  // contract within its own step.
  const Summary s =
      Run("start\n"
          "set replies allocated\n"
          "deliver send-keep payload Core||IsOnline|\n"
          "expect released\n"
          "deliver null-reply\n");
  EXPECT_EQ(s.failed, 3u);
  const std::string failures = Failures();
  EXPECT_NE(failures.find("line 3: host contract  -- a host reply was not released"), std::string::npos);
  EXPECT_NE(failures.find("line 4: expect released  -- 1 built, 0 released"), std::string::npos);
  EXPECT_NE(failures.find("line 5: host contract  -- processMessage returned NULL"), std::string::npos);
}

TEST_F(SimhostScenarioRunnerTest, ScriptedAnswersSettingsAndEnvironment) {
  // There are two ways to change a peer's answer: `answer` replaces it with a fixed text, while
  // `set online` turns the usual "true" of IsOnline into "false".
  const Summary s =
      Run("start\n"
          "answer Applet:Tessaly_UI INIT <scripted/>\n"
          "deliver send payload Applet|Tessaly_UI|INIT|\n"
          "expect reply <scripted/>\n"
          "set online false\n"
          "deliver send payload Core||IsOnline|\n"
          "expect reply false\n"
          "env SIMHOST_TEST_VALUE v-${instance}\n");
  EXPECT_EQ(Failures(), "");
  EXPECT_EQ(s.passed, 2u);
  // The variable is still set after the run, since the env step changes the environment of the
  // test process itself.
  const char* value = std::getenv("SIMHOST_TEST_VALUE");
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "v-INST-1");
}

TEST_F(SimhostScenarioRunnerTest, FoldersAreExpectedWithTheirMode) {
  const std::string home = dir_.path() + "/home";
  // HOME has to point into the temporary folder before the run, because ${home} is read from the
  // environment when a step is expanded.
  ScopedEnv homeEnv("HOME", home.c_str());
  std::filesystem::create_directories(home + "/Sync Files");
  // The mode of a new folder depends on the umask, so it is set outright to 0700 to make the
  // expected modes certain.
  std::filesystem::permissions(home + "/Sync Files", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  std::ofstream(home + "/plain") << "x";

  const Summary s =
      Run("expect folder ${home}/Sync Files\n"
          "expect folder mode 0700 ${home}/Sync Files\n"
          "expect folder mode 0755 ${home}/Sync Files\n"
          "expect folder ${home}/plain\n"
          "expect folder ${home}/missing\n");
  // The first two pass: a step without a mode accepts any, and 0700 matches. The other three meet
  // a different mode, a regular file and a path that does not exist.
  EXPECT_EQ(s.passed, 2u);
  EXPECT_EQ(s.failed, 3u);
  // A passing check carries a detail too: the step is shown as written, with ${home} in place, and
  // the detail shows the real path.
  EXPECT_NE(out_.str().find("ok      line 2: expect folder mode 0700 ${home}/Sync Files  -- " + home +
                            "/Sync Files, mode 0700"),
            std::string::npos)
      << out_.str();
  const std::string failures = Failures();
  EXPECT_NE(failures.find("line 3: expect folder mode 0755 ${home}/Sync Files  -- " + home +
                          "/Sync Files, mode 0700, not 0755"),
            std::string::npos)
      << failures;
  EXPECT_NE(failures.find(home + "/plain is not a folder"), std::string::npos);
  EXPECT_NE(failures.find(home + "/missing is not a folder"), std::string::npos);
}

TEST_F(SimhostScenarioRunnerTest, FoldersMadeFilesExpectedAndTheStoreNamedBeforeTheSummary) {
  const std::string data = dir_.path() + "/data";
  ScopedEnv dataHome("XDG_DATA_HOME", data.c_str());
  std::filesystem::create_directories(data + "/Vantrel/Yarrow");
  // Any five bytes will do, as the file is only measured in this test and not opened as a
  // database.
  std::ofstream(data + "/Vantrel/Yarrow/filesync.db") << "12345";
  // With ${state} standing for the same folder, this regular file is in the way when the last step
  // tries to make a folder below it.
  std::ofstream(dir_.path() + "/plain") << "x";

  const Summary s =
      Run("mkdir ${appsupport}/made/deep\n"
          "mkdir ${appsupport}/made/deep\n"
          "expect file ${appsupport}/Vantrel/Yarrow/filesync.db\n"
          "expect file ${appsupport}/made/deep\n"
          "expect file ${appsupport}/missing\n"
          "mkdir ${state}/plain/below\n");
  EXPECT_TRUE(std::filesystem::is_directory(data + "/made/deep"));
  // The two mkdir steps that worked, the second on a folder already there, are not counted; six
  // steps give one pass and three failures.
  EXPECT_EQ(s.passed, 1u);
  EXPECT_EQ(s.failed, 3u);
  const std::string trace = out_.str();
  EXPECT_NE(trace.find("ok      line 3: expect file ${appsupport}/Vantrel/Yarrow/filesync.db  -- " + data +
                       "/Vantrel/Yarrow/filesync.db, 5 bytes"),
            std::string::npos);
  const std::string failures = Failures();
  EXPECT_NE(
      failures.find("line 4: expect file ${appsupport}/made/deep  -- " + data + "/made/deep is not a file"),
      std::string::npos);
  EXPECT_NE(failures.find("line 5: expect file"), std::string::npos);
  EXPECT_NE(
      failures.find("line 6: mkdir ${state}/plain/below  -- cannot create " + dir_.path() + "/plain/below"),
      std::string::npos);
  // The closing lines: the folders and the store, then the summary.
  const std::string files = "files: HOME " + std::string(std::getenv("HOME")) + ", state " + dir_.path() +
                            ", filesync.db " + data + "/Vantrel/Yarrow/filesync.db (5 bytes)\n== summary:";
  EXPECT_NE(trace.find(files), std::string::npos) << trace;
}

TEST_F(SimhostScenarioRunnerTest, RowsOfTheStoreAreExpectedByABoundValue) {
  const std::string data = dir_.path() + "/data";
  ScopedEnv dataHome("XDG_DATA_HOME", data.c_str());
  // Neither the folder nor the database is there yet, so the read-only open fails and the step
  // reports it.
  const Summary missing = Run("expect row folders path /x\n");
  EXPECT_EQ(missing.failed, 1u);
  EXPECT_NE(Failures().find("cannot open " + data + "/Vantrel/Yarrow/filesync.db"), std::string::npos)
      << Failures();

  // sqlite3_open() creates the file but not the folders above it, so they have to come first.
  std::filesystem::create_directories(data + "/Vantrel/Yarrow");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/Vantrel/Yarrow/filesync.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE folders (bucket_id TEXT, path TEXT);"
                         "INSERT INTO folders VALUES ('B1', '/home/ann/Sync Files (Team)');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  // Empties the trace so that Failures() below sees the second run only, without the failure about
  // the absent database.
  out_.str("");
  // A value that would change the query if it were spliced in matches
  // nothing; an unknown column is a failed query, not a crash.
  const Summary s =
      Run("expect row folders path /home/ann/Sync Files (Team)\n"
          "expect row folders bucket_id B1\n"
          "expect row folders path x' OR '1'='1\n"
          "expect row folders location /x\n");
  EXPECT_EQ(s.passed, 2u);
  EXPECT_EQ(s.failed, 2u);
  const std::string failures = Failures();
  EXPECT_NE(failures.find("line 3: expect row folders path x' OR '1'='1  -- 0 rows of folders"),
            std::string::npos)
      << failures;
  // The bracketed name makes SQLite report the missing column; in double quotes it could be taken
  // for a string and simply match nothing.
  EXPECT_NE(failures.find("line 4: expect row folders location /x  -- query failed: no such column"),
            std::string::npos)
      << failures;
}

TEST_F(SimhostScenarioRunnerTest, ApplicationSupportIsTheAbsoluteDataHomeOrBelowHome) {
  ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
  // An unset HOME counts as empty, just as in ApplicationSupportFolder(), so the expected path is
  // right in that case too.
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  static const struct {
    const char* dataHome;  // null: unset
    bool belowHome;
  } cases[] = {{"/srv/data", false}, {"relative/data", true}, {"", true}, {nullptr, true}};
  for (const auto& c : cases) {
    dataHome.set("XDG_DATA_HOME", c.dataHome);
    // dataHome is null only in a case with belowHome set, so the conditional does not turn a null
    // pointer into a std::string.
    EXPECT_EQ(ScenarioRunner::ApplicationSupportFolder(), c.belowHome ? home + "/.local/share" : c.dataHome)
        << (c.dataHome != nullptr ? c.dataHome : "(unset)");
  }
}

TEST_F(SimhostScenarioRunnerTest, StartAndFinalizeTakeTheirArgumentWhenGiven) {
  // Both arguments run to the end of their line, so "see you" arrives with its blank. Without them
  // the runner would pass the host's startup arguments and "simhost".
  Run("start <CommandLineArguments><appletID>Other</appletID></CommandLineArguments>\n"
      "finalize see you\n");
  EXPECT_EQ(testing::Fake().arguments,
            "<CommandLineArguments><appletID>Other</appletID></CommandLineArguments>");
  EXPECT_EQ(testing::Fake().finalizeText, "see you");
}

}  // namespace
}  // namespace simhost
