/*
 * Pins down the scenario language by feeding ParseScenario short texts and comparing the steps, or
 * the error, that come back. The accepting tests mostly go through ParseOne, which expects exactly
 * one step from its text; the block test and the refusal table call the parser directly, because
 * they need several steps or a failure. Nothing is run here: the checks stop at the fields of
 * Step, so a placeholder such as ${home} is expected back just as it was written.
 */
#include "Scenario.h"

#include <gtest/gtest.h>

namespace simhost {
namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros return without a value and so can't
// stand in a function that returns a Step. A failed parse therefore carries on to the return,
// where the empty check avoids indexing an empty vector; the caller then compares against a
// default Step and reports further mismatches.
Step ParseOne(const std::string& text) {
  Scenario scenario;
  std::string error;
  EXPECT_TRUE(ParseScenario(text, scenario, error)) << error;
  EXPECT_EQ(scenario.steps.size(), 1u) << text;
  return scenario.steps.empty() ? Step{} : scenario.steps[0];
}

TEST(SimhostScenarioTest, DeliverReadsItsOptionsAndTakesThePayloadWhole) {
  // The two literals join into one line of input. Its payload has double blanks inside and two at
  // the end, to tell inner spacing, which must survive, from trailing blanks, which must go.
  Step s = ParseOne(
      "deliver Init from Tessaly_UI/2.0 from-instance UI-1 to-instance - request R7 async main "
      "payload <data a=\"1\">  two  words </data>  ");
  EXPECT_EQ(s.kind, StepKind::Deliver);
  EXPECT_EQ(s.name, "Init");
  EXPECT_EQ(s.sourceID, "Tessaly_UI");
  EXPECT_EQ(s.sourceVersion, "2.0");
  EXPECT_EQ(s.sourceInstanceID, "UI-1");
  // A lone "-" stands for the empty instance id. The flag is what tells "to-instance -" from a
  // line that doesn't name a target instance, since targetInstanceID is "" here.
  EXPECT_TRUE(s.hasTargetInstance);
  EXPECT_EQ(s.targetInstanceID, "");
  EXPECT_EQ(s.requestID, "R7");
  EXPECT_TRUE(s.isAsync);
  EXPECT_TRUE(s.mainThread);
  EXPECT_FALSE(s.viaCommandCenter);
  EXPECT_EQ(s.text, "<data a=\"1\">  two  words </data>");

  // Covers the defaults: a source without "/version" gets "1.0", and this message counts as coming
  // through the command center without the option being written, which Init above does not. The
  // plain name X below needs via-cmdctr for the same result.
  s = ParseOne("deliver sync.out.notify.job.status from KEST null xmlData");
  EXPECT_EQ(s.sourceVersion, "1.0");
  EXPECT_TRUE(s.viaCommandCenter);
  EXPECT_EQ(s.nullField, "xmlData");
  EXPECT_EQ(s.text, "");
  EXPECT_TRUE(ParseOne("deliver X via-cmdctr").viaCommandCenter);
  EXPECT_EQ(ParseOne("deliver X null record").nullField, "record");
}

TEST(SimhostScenarioTest, ExpectationsAndSettings) {
  // The colon with nothing after it asks for the empty id, so anyID is false while id is "".
  // "Core" further down has no colon and matches any id. Text after "has" keeps its quotes and
  // tags.
  Step s = ParseOne("expect sent CmdCtr: VOVC.CmdCntr.registerMsg has <msgType a=\"b\">x</msgType>");
  EXPECT_EQ(s.kind, StepKind::ExpectSent);
  EXPECT_EQ(s.target.type, "CmdCtr");
  EXPECT_FALSE(s.target.anyID);
  EXPECT_EQ(s.target.id, "");
  EXPECT_EQ(s.name, "VOVC.CmdCntr.registerMsg");
  EXPECT_TRUE(s.hasText);
  EXPECT_EQ(s.text, "<msgType a=\"b\">x</msgType>");

  s = ParseOne("expect not-sent Core IsOnline");
  EXPECT_EQ(s.kind, StepKind::ExpectNotSent);
  EXPECT_TRUE(s.target.anyID);

  // A bare "expect reply" is valid and expects the empty reply, whereas reply-has without a text
  // is refused in the table of malformed lines.
  EXPECT_EQ(ParseOne("expect reply").text, "");
  EXPECT_EQ(ParseOne("expect reply   Success  ").text, "Success");
  EXPECT_EQ(ParseOne("expect reply-has <a>").kind, StepKind::ExpectReplyHas);
  EXPECT_EQ(ParseOne("expect result -3").number, -3);
  EXPECT_EQ(ParseOne("expect logged MethodNotFound").kind, StepKind::ExpectLogged);
  EXPECT_EQ(ParseOne("expect registered sync.out.notify.job.status").name, "sync.out.notify.job.status");
  EXPECT_EQ(ParseOne("expect released").kind, StepKind::ExpectReleased);

  s = ParseOne("answer Applet:Tessaly_UI INIT <ok/>");
  EXPECT_EQ(s.kind, StepKind::Answer);
  EXPECT_EQ(s.target.id, "Tessaly_UI");
  EXPECT_EQ(s.text, "<ok/>");
  s = ParseOne("set profile <profileData> <Email>a b</Email></profileData>");
  EXPECT_EQ(s.name, "profile");
  EXPECT_EQ(s.text, "<profileData> <Email>a b</Email></profileData>");
  // A path runs to the end of the line, so it may hold blanks without quoting; only the trailing
  // blank is dropped.
  s = ParseOne("expect file ${appsupport}/Vantrel/Yarrow/file name.db ");
  EXPECT_EQ(s.kind, StepKind::ExpectFile);
  EXPECT_EQ(s.text, "${appsupport}/Vantrel/Yarrow/file name.db");
  s = ParseOne("expect folder ${home}/Orvane Files");
  EXPECT_EQ(s.kind, StepKind::ExpectFolder);
  // -1 means that no mode was asked for, which keeps it apart from every real mode, 0 included.
  EXPECT_EQ(s.folderMode, -1);
  EXPECT_EQ(s.text, "${home}/Orvane Files");
  s = ParseOne("expect folder mode 0700 ${home}/Orvane Files ");
  // The digits are read as octal: "0700" must give 0700, which is 448 in decimal, not 700.
  EXPECT_EQ(s.folderMode, 0700);
  EXPECT_EQ(s.text, "${home}/Orvane Files");
  // Table and column are one word each; everything after them is the text, blanks and parentheses
  // included.
  s = ParseOne("expect row folders path ${home}/Sync Files (Team)");
  EXPECT_EQ(s.kind, StepKind::ExpectRow);
  EXPECT_EQ(s.table, "folders");
  EXPECT_EQ(s.column, "path");
  EXPECT_EQ(s.text, "${home}/Sync Files (Team)");
  s = ParseOne("mkdir ${home}/a folder");
  EXPECT_EQ(s.kind, StepKind::MakeFolder);
  EXPECT_EQ(s.text, "${home}/a folder");
  s = ParseOne("start");
  // hasText separates a step written without a text from one that carries it, as "finalize done
  // now" does below.
  EXPECT_FALSE(s.hasText);
  s = ParseOne("finalize done now");
  EXPECT_TRUE(s.hasText);
  EXPECT_EQ(s.text, "done now");
}

TEST(SimhostScenarioTest, EngineStepsAndPeerExpectations) {
  // The comma list becomes separate statuses in written order; what follows it, here an XML
  // fragment, is kept as the text.
  Step s = ParseOne("engine answer job.create remote_path_conflict,success <extra a=\"1\"/>");
  EXPECT_EQ(s.kind, StepKind::EngineAnswer);
  EXPECT_EQ(s.name, "job.create");
  EXPECT_EQ(s.statuses, (std::vector<std::string>{"remote_path_conflict", "success"}));
  EXPECT_EQ(s.text, "<extra a=\"1\"/>");
  s = ParseOne("engine notify status 00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(s.kind, StepKind::EngineNotify);
  EXPECT_EQ(s.cloudID, "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(s.text, "");
  EXPECT_TRUE(ParseOne("engine mode before-return").beforeReturn);
  EXPECT_FALSE(ParseOne("engine mode later").beforeReturn);
  s = ParseOne("expect got KEST sync.in.request.job.create has <cloudid>C</cloudid>");
  EXPECT_EQ(s.kind, StepKind::ExpectGot);
  EXPECT_EQ(s.peer, "KEST");
  EXPECT_TRUE(s.hasText);
  // A closing "reply" with nothing after it sets hasText with an empty text, so it differs from
  // "expect delivered X", which leaves hasText false.
  s = ParseOne("expect delivered sync.out.notify.job.fileprogress reply");
  EXPECT_EQ(s.kind, StepKind::ExpectDelivered);
  EXPECT_TRUE(s.hasText);
  EXPECT_EQ(s.text, "");
  EXPECT_FALSE(ParseOne("expect delivered X").hasText);
  // The key ends at the first blank, and the rest of the line is its text.
  s = ParseOne("dictionary $$$/Tessaly/Title Files and folders");
  EXPECT_EQ(s.name, "$$$/Tessaly/Title");
  EXPECT_EQ(s.text, "Files and folders");
}

TEST(SimhostScenarioTest, TextBlocksCommentsAndLineNumbers) {
  Scenario scenario;
  std::string error;
  ASSERT_TRUE(
      ParseScenario("# head\n"
                    "\n"
                    "   # indented comment\r\n"
                    "deliver Init payload <<END\r\n"
                    "<data>\n"
                    "  # not a comment\n"
                    "</data>\n"
                    "  END\n"
                    "note after\n",
                    scenario, error))
      << error;
  // ASSERT stops the test here if the count is wrong, because the lines below index both steps.
  ASSERT_EQ(scenario.steps.size(), 2u);
  EXPECT_EQ(scenario.steps[0].line, 4);
  // The block keeps the indentation of its lines but not the line break before END.
  EXPECT_EQ(scenario.steps[0].text, "<data>\n  # not a comment\n</data>");
  EXPECT_EQ(scenario.steps[1].line, 9);
  EXPECT_EQ(scenario.steps[1].text, "after");
}

TEST(SimhostScenarioTest, MalformedLinesAreRefusedWithTheirLineNumber) {
  static const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"dance", "line 1: unknown step \"dance\""},
      {"\ndeliver", "line 2: deliver needs a message name"},
      {"deliver X from", "line 1: from needs a value"},
      {"deliver X loudly", "line 1: unknown deliver option \"loudly\""},
      {"deliver X null isAsync", "line 1: null takes a text field"},
      {"expect", "line 1: expect needs what to expect"},
      {"expect everything", "line 1: unknown expectation \"everything\""},
      {"expect result one", "line 1: expect result needs a whole number"},
      {"expect result 1x", "line 1: expect result needs a whole number"},
      {"expect result 4294967297", "line 1: expect result needs a whole number"},
      {"expect result", "line 1: expect result needs a whole number"},
      {"expect reply-has", "line 1: expect reply-has needs a text"},
      {"expect sent", "line 1: a target is missing"},
      {"expect sent :X Y", "line 1: a target is missing"},
      {"expect sent Core", "line 1: a message name is missing"},
      {"expect sent Core IsOnline with x", "line 1: unexpected \"with\""},
      {"expect not-sent Core IsOnline has x", "line 1: unexpected \"has\""},
      {"expect released now", "line 1: expect released takes nothing more"},
      {"expect file", "line 1: expect file needs a path"},
      {"expect folder", "line 1: expect folder needs a path"},
      {"expect folder mode 0700", "line 1: expect folder needs a path"},
      {"expect folder mode 0800 /x", "line 1: expect folder mode needs octal permission bits"},
      {"expect folder mode 17777 /x", "line 1: expect folder mode needs octal permission bits"},
      {"expect row folders path", "line 1: expect row needs a table, a column and a text"},
      {"expect row folders", "line 1: expect row needs a table, a column and a text"},
      {"expect row folders; path x", "line 1: expect row takes plain table and column names"},
      {"expect row folders path\"-- x", "line 1: expect row takes plain table and column names"},
      {"expect row 1folders path x", "line 1: expect row takes plain table and column names"},
      {"expect got KEST", "line 1: expect got needs a peer and a message name"},
      {"expect not-got KEST X has y", "line 1: unexpected \"has\""},
      {"expect delivered", "line 1: expect delivered needs a message name"},
      {"expect delivered X with y", "line 1: unexpected \"with\""},
      {"engine", "line 1: engine takes mode, answer or notify"},
      {"engine mode fast", "line 1: engine mode takes later or before-return"},
      {"engine answer job.create", "line 1: engine answer needs a request kind and a status"},
      {"engine notify status", "line 1: engine notify needs a kind and a cloud id"},
      {"dictionary", "line 1: dictionary needs a key and a text"},
      {"mkdir  ", "line 1: mkdir needs a path"},
      {"set", "line 1: set needs a name and a value"},
      {"deliver X payload <<EOF\n<a/>\n", "line 1: no line \"EOF\" ends the text"},
  };
  for (const auto& c : cases) {
    Scenario scenario;
    std::string error;
    EXPECT_FALSE(ParseScenario(c.text, scenario, error)) << c.text;
    // rfind with position 0 can match only at the start, so this is a prefix test: the parser may
    // add detail after the expected words, but the line number and the wording before it must
    // agree.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace simhost
