/*
 * Runs Host against a scripted fake applet whose entry points come from testing::FakeEntries(). A
 * test builds a Host, calls start, then delivers records whose message name picks what the fake
 * does and whose payload feeds it. The outcome is read from several sides: the reply, the
 * violations, the ledger and counters, the trace text, and what the fake noted in Fake(). The
 * fake's state lives outside the fixture, so it has to be reset before a test relies on it.
 */
#include "Host.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "FakeApplet.h"
#include "testsupport/TempDir.h"

namespace simhost {
namespace {

using testing::Fake;

class SimhostHostTest : public ::testing::Test {
 protected:
  SimhostHostTest() : options_(testing::FakeHostOptions(dir_.path())) { testing::ResetFake(); }

  // Delivers `name` with `payload` and returns the violations it caused.
  std::vector<std::string> Deliver(Host& host, const std::string& name, const std::string& payload) {
    // The reply is kept in last_ so a test can check its text after looking at the violations.
    // Taking the violations also empties the list, so the next delivery starts from none.
    last_ = host.deliver(host.toApplet(name, payload));
    return host.takeViolations();
  }

  // Members are constructed in this order, and two depend on it: options_ is built from the path
  // of dir_, and trace_ holds on to out_.
  tessaly::testing::TempDir dir_;
  HostOptions options_;
  std::ostringstream out_;
  Trace trace_{out_};
  Host::Reply last_;
};

TEST_F(SimhostHostTest, StartHandsOverIdentityAndCallbacks) {
  // Has to be set before the Host is built, since the startup arguments are made from its options;
  // the flag is expected there as the text "1".
  options_.isHighDPI = true;
  Host host(testing::FakeEntries(), options_, trace_);
  EXPECT_EQ(host.start(host.startupArguments()), 1);

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Fake().arguments.c_str()));
  pugi::xml_node args = doc.child("CommandLineArguments");
  EXPECT_STREQ(args.child_value("appletID"), "Tessaly_BL");
  EXPECT_STREQ(args.child_value("appletVersion"), "1.0");
  EXPECT_STREQ(args.child_value("appletInstanceID"), "INST-1");
  EXPECT_STREQ(args.child_value("appletDIR"), "/applets/panel");
  EXPECT_STREQ(args.child_value("isHighDPI"), "1");

  // The callbacks reach this host: a send is routed and answered.
  EXPECT_TRUE(Deliver(host, "send", "Core||IsOnline|<valid/>").empty());
  // The fake passes the answer to its own send back as its reply, so "true" here shows the full
  // round trip from applet to host and back.
  EXPECT_EQ(last_.text, "true");
  EXPECT_EQ(host.finish("bye"), 0);
  EXPECT_EQ(Fake().finalizeText, "bye");
}

TEST_F(SimhostHostTest, FreshInstanceIdIsAGuid) {
  // An empty ID makes the host generate one. The expected form is 32 upper-case hex digits and 4
  // hyphens, 36 characters in all, with the first hyphen at index 8.
  options_.appletInstanceID.clear();
  Host host(testing::FakeEntries(), options_, trace_);
  const std::string id = host.options().appletInstanceID;
  ASSERT_EQ(id.size(), 36u);
  EXPECT_EQ(id[8], '-');
  EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
}

TEST_F(SimhostHostTest, BuiltReplyIsCopiedAndReleasedOnce) {
  Host host(testing::FakeEntries(), options_, trace_);
  host.start(host.startupArguments());
  EXPECT_TRUE(Deliver(host, "built", "x").empty());
  EXPECT_EQ(last_.text, "built:x");
  EXPECT_TRUE(last_.built);
  // The text was still readable above although the applet has already released its buffer, so
  // last_ must hold a copy. A constant reply has nothing to release, which is why the count stays
  // at 1 below.
  EXPECT_EQ(Fake().releases, 1);

  EXPECT_TRUE(Deliver(host, "constant", "").empty());
  EXPECT_EQ(last_.text, "Success");
  EXPECT_FALSE(last_.built);
  EXPECT_EQ(Fake().releases, 1);
  EXPECT_EQ(host.counts().appletBuiltReplies, 1u);
}

TEST_F(SimhostHostTest, ContractBreachesAreViolations) {
  // The message picks the breach, and the violation is a fragment of the expected report. Send
  // payloads read as target type, target ID, message and XML, split by bars. The rows about
  // keeping or releasing twice ask for a preference value, because a built answer is the kind that
  // must be released.
  static const struct {
    const char* message;
    const char* payload;
    const char* violation;
  } cases[] = {
      {"null-reply", "", "processMessage returned NULL"},
      {"leave-slot", "", "left the release slot unset"},
      {"bad-release", "", "release function answered false"},
      {"send-keep", "Applet|Q7Prefs_CoreExt|GetValue|<q7prefs><default>d</default></q7prefs>",
       "was not released by the applet"},
      {"send-twice", "Applet|Q7Prefs_CoreExt|GetValue|<q7prefs><default>d</default></q7prefs>",
       "did not hold (released twice"},
      {"send-dirty", "Core||IsOnline|", "did not clear the release slot"},
      {"send-bad", "Core||IsOnline|", "invalid record: NULL message"},
      {"send-old", "Core||IsOnline|", "a record of version 2, not 4"},
      {"send", "Bogus|x|Y|", "unknown target type \"Bogus\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    testing::ResetFake();
    // A new Host for each row keeps one breach from showing up in the next row's count of exactly
    // one.
    Host host(testing::FakeEntries(), options_, trace_);
    host.start(host.startupArguments());
    const std::vector<std::string> violations = Deliver(host, c.message, c.payload);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_NE(violations[0].find(c.violation), std::string::npos) << violations[0];
  }
}

TEST_F(SimhostHostTest, AnUnreleasedReplyIsReportedOnce) {
  Host host(testing::FakeEntries(), options_, trace_);
  // Allocated mode builds even the fixed answer "true", so an applet that keeps it leaves an entry
  // open in the ledger.
  host.setReplyMode(ReplyMode::Allocated);
  host.start(host.startupArguments());
  EXPECT_EQ(Deliver(host, "send-keep", "Core||IsOnline|").size(), 1u);
  EXPECT_TRUE(Deliver(host, "constant", "").empty());
  // Reporting the reply does not close its entry: the second delivery is quiet, yet one reply is
  // still outstanding.
  EXPECT_EQ(host.ledger().outstanding(), 1u);
}

TEST_F(SimhostHostTest, ReplyModeDecidesHowAnswersAreHandedOut) {
  const std::string prefs =
      "Applet|Q7Prefs_CoreExt|GetValue|<q7prefs><appID>a</appID><key>k</key><default>d</default></q7prefs>";
  // A null payload stands for the prefs request above, which a static table cannot refer to
  // because it is a local.
  static const struct {
    ReplyMode mode;
    const char* payload;
    std::size_t built;
  } cases[] = {
      {ReplyMode::Mixed, "Core||IsOnline|", 0},  // a fixed text goes out constant
      {ReplyMode::Mixed, nullptr, 1},            // a preference value is built
      {ReplyMode::Allocated, "Core||IsOnline|", 1},
      {ReplyMode::Constant, nullptr, 0},
  };
  for (const auto& c : cases) {
    Host host(testing::FakeEntries(), options_, trace_);
    host.setReplyMode(c.mode);
    host.start(host.startupArguments());
    EXPECT_TRUE(Deliver(host, "send", c.payload != nullptr ? c.payload : prefs).empty());
    EXPECT_EQ(last_.text, c.payload != nullptr ? "true" : "d");
    // Each row uses a new Host, so the ledger counts this one send. A built answer gives 1 issued
    // and 1 released, a constant one 0 and 0.
    EXPECT_EQ(host.ledger().issued(), c.built);
    EXPECT_EQ(host.ledger().released(), c.built);
  }
}

TEST_F(SimhostHostTest, RecordsWithNullFieldsAreDeliveredAsSuch) {
  Host host(testing::FakeEntries(), options_, trace_);
  host.start(host.startupArguments());
  // The first three names null one required text each; "record" passes a NULL pointer in place of
  // the whole record.
  for (const char* field : {"xmlData", "message", "targetType", "record"}) {
    last_ = host.deliver(host.toApplet("constant", ""), field);
    EXPECT_EQ(last_.text, "InvalidArguments") << field;
  }
  // requestID may be NULL: the record stays valid.
  last_ = host.deliver(host.toApplet("constant", ""), "requestID");
  EXPECT_EQ(last_.text, "Success");
  EXPECT_NE(out_.str().find("(record with NULL xmlData)  constant"), std::string::npos);
  EXPECT_NE(out_.str().find("(NULL record)"), std::string::npos);
  // Refusing a bad record is a proper reply, so none of these deliveries counts as a breach.
  EXPECT_TRUE(host.takeViolations().empty());
}

TEST_F(SimhostHostTest, LogLinesAreFormattedKeptPerCallAndPrintedFromTheLevel) {
  // The fake logs at level 40, below this threshold, so the line is kept for the call but not
  // printed.
  options_.logLevel = 50;
  Host host(testing::FakeEntries(), options_, trace_);
  host.start(host.startupArguments());
  Deliver(host, "log", "hi");
  ASSERT_EQ(host.loggedInLastCall().size(), 1u);
  EXPECT_EQ(host.loggedInLastCall()[0].describe(), "[40 FakeModule/FakeComponent FakeTag] said hi 7");
  EXPECT_EQ(out_.str().find("said hi"), std::string::npos);

  // The threshold is inclusive: a line of level 40 is printed when the level is 40.
  host.setLogLevel(40);
  Deliver(host, "log", "again");
  EXPECT_NE(out_.str().find("log     [40 FakeModule/FakeComponent FakeTag] said again 7"), std::string::npos);
  Deliver(host, "constant", "");
  EXPECT_TRUE(host.loggedInLastCall().empty());
}

TEST_F(SimhostHostTest, SentInLastCallHoldsOnlyThatCall) {
  Host host(testing::FakeEntries(), options_, trace_);
  host.start(host.startupArguments());
  Deliver(host, "send", "Core||IsOnline|");
  Deliver(host, "send", "Applet|Tessaly_UI|INIT|<data/>");
  const std::vector<SentMessage> last = host.sentInLastCall();
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].message.message, "INIT");
  EXPECT_EQ(last[0].message.sourceID, "Fake");
  EXPECT_EQ(last[0].answer, "Success");
  EXPECT_EQ(last[0].answeredBy, "Tessaly_UI");
  // The counter runs over the host's whole life, so it shows both sends while the list above holds
  // just the second.
  EXPECT_EQ(host.counts().messagesOut, 2u);
}

// Peers deliver from threads of their own while the driving thread does:
// every record is counted, and the calls that overlap share one record of
// what was logged.
TEST_F(SimhostHostTest, DeliveriesFromManyThreadsAreAllServed) {
  Host host(testing::FakeEntries(), options_, trace_);
  ASSERT_EQ(host.start(host.startupArguments()), 1);
  constexpr int kThreads = 4;
  constexpr int kRounds = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&host, t] {
      for (int i = 0; i < kRounds; ++i) {
        host.deliver(host.toApplet(i % 2 == 0 ? "constant" : "log", std::to_string(t)));
      }
    });
  }
  // Joining first makes the counts final: 4 threads with 50 rounds each give 200 records, half of
  // them "constant" and half "log".
  for (auto& thread : threads) thread.join();
  EXPECT_TRUE(host.takeViolations().empty());
  EXPECT_EQ(host.counts().messagesIn, static_cast<std::size_t>(kThreads * kRounds));
  EXPECT_EQ(host.ledger().outstanding(), 0u);
}

// The engine answers a request through the command center on a thread of
// its own, and only under a name the applet registered; an action lasts
// until the answer has been delivered.
TEST_F(SimhostHostTest, EngineAnswersArriveThroughTheCommandCenterFromAnotherThread) {
  Host host(testing::FakeEntries(), options_, trace_);
  host.start(host.startupArguments());
  // Registers the create response alone, so of the two requests below just the first can be
  // answered to the applet.
  ASSERT_TRUE(
      Deliver(host, "send",
              "CmdCtr||VOVC.CmdCntr.registerMsg|<msgTypes><msgType sendMessageViaMainThread=\"false\">"
              "sync.out.response.job.create</msgType></msgTypes>")
          .empty());
  host.beginAction();
  Deliver(host, "send", "CmdCtr|KEST|sync.in.request.job.create|<message><cloudid>C1</cloudid></message>");
  Deliver(host, "send",
          "CmdCtr|KEST|sync.in.request.job.getmetadata|<message><cloudid>C1</cloudid></message>");
  // Ends the action only once the engine's answers are dealt with. Reading the fake's records
  // before this could miss an answer still on its way from the other thread.
  host.endAction();
  EXPECT_TRUE(host.takeViolations().empty());

  std::vector<testing::FakeReceived> answers;
  for (const testing::FakeReceived& r : Fake().received) {
    if (r.sourceID == "KEST") answers.push_back(r);
  }
  ASSERT_EQ(answers.size(), 1u);  // the metadata answer is not registered
  EXPECT_EQ(answers[0].message, "sync.out.response.job.create");
  EXPECT_NE(answers[0].xmlData.find("<cloudid>C1</cloudid>"), std::string::npos);
  EXPECT_NE(answers[0].thread, std::this_thread::get_id());

  // The delivered list covers the whole action, so it is searched by name instead of by position.
  bool seen = false;
  for (const Host::Delivered& d : host.deliveredInLastCall()) {
    if (d.message.message != "sync.out.response.job.create") continue;
    seen = true;
    EXPECT_TRUE(d.onPeerThread);
    EXPECT_EQ(d.via, "via CmdCtr");
    EXPECT_TRUE(d.message.isAsync);
  }
  EXPECT_TRUE(seen);
  EXPECT_NE(out_.str().find("sync.out.response.job.create  from KEST  async  via CmdCtr, on a peer's thread"),
            std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("sync.out.response.job.getmetadata from KEST not delivered"), std::string::npos);
  EXPECT_EQ(host.ledger().outstanding(), 0u);
}

// In the mode that answers before the send returns, the applet has the
// answer in hand when its send comes back.
TEST_F(SimhostHostTest, TheEngineCanAnswerBeforeTheSendReturns) {
  Host host(testing::FakeEntries(), options_, trace_);
  host.start(host.startupArguments());
  Deliver(host, "send",
          "CmdCtr||VOVC.CmdCntr.registerMsg|<msgTypes><msgType>sync.out.response.job.enable</msgType></"
          "msgTypes>");
  host.router().engine().setMode(EnginePeer::Mode::BeforeReturn);
  EXPECT_TRUE(
      Deliver(host, "send", "CmdCtr|KEST|sync.in.request.job.enable|<message><cloudid>C1</cloudid></message>")
          .empty());
  const testing::FakeState fake = Fake();
  ASSERT_FALSE(fake.receivedWhenSendReturned.empty());
  // The fake notes how many records it had received each time a send returned. If the last note is
  // 2, the answer is at index 1; the check for at least 1 keeps the subtraction from wrapping
  // below zero.
  const std::size_t seenBySend = fake.receivedWhenSendReturned.back();
  ASSERT_GE(seenBySend, 1u);
  EXPECT_EQ(fake.received[seenBySend - 1].message, "sync.out.response.job.enable");
  // The answer still comes from another thread, which delivers it while the applet is waiting
  // inside its send.
  EXPECT_NE(fake.received[seenBySend - 1].thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace simhost
