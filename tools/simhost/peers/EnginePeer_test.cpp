/*
 * Drives EnginePeer through its public interface with callbacks that record, nest or block
 * deliveries. Most tests send requests or notifications, wait for the engine to go idle, and then
 * inspect what the callback received. Callback state is declared before the engine, so it is
 * destroyed after the engine has joined its threads. Order is asserted only within a lane, because
 * four workers may interleave different lanes.
 */
#include "peers/EnginePeer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

#include "peers/PeerTesting.h"

namespace simhost {
namespace {

using namespace std::chrono_literals;

// `children` is pasted in unescaped, so a caller can pass "<broken" to get a payload that does not
// parse.
Message Request(const std::string& name, const std::string& children) {
  Message m = testing::MessageTo("CmdCtr", "KEST", name,
                                 "<?xml version=\"1.0\"?><message>" + children + "</message>");
  m.isAsync = true;
  return m;
}

// What the engine handed to the command center, with the thread it used.
class Outbox {
 public:
  // The callback keeps a pointer to this Outbox, which must therefore outlive the engine that uses
  // it.
  std::function<bool(const Message&)> deliver() {
    return [this](const Message& m) {
      std::lock_guard<std::mutex> lock(mutex_);
      // Both vectors grow under one lock, so the same index in each refers to the same delivery.
      messages_.push_back(m);
      threads_.push_back(std::this_thread::get_id());
      return true;
    };
  }
  // Returns a copy, because workers may still be appending while the test reads.
  std::vector<Message> messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }
  std::vector<std::thread::id> threads() {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
  }

 private:
  std::mutex mutex_;
  std::vector<Message> messages_;
  std::vector<std::thread::id> threads_;
};

// A missing element gives "", while "(not xml)" marks a payload that failed to parse, so the two
// cannot be confused in an expectation.
std::string Text(const Message& m, const char* xpath) {
  pugi::xml_document doc;
  if (!doc.load_string(m.xmlData.c_str())) return "(not xml)";
  return doc.select_node(xpath).node().text().get();
}

// The five seconds are an upper limit; the wait ends as soon as the engine is idle. A failed
// ASSERT here leaves only this helper, and the calling test goes on.
void Settle(EnginePeer& engine) {
  std::string problem;
  ASSERT_TRUE(engine.settle(5s, problem)) << problem;
}

TEST(SimhostEnginePeerTest, EachKnownRequestIsAnsweredLaterUnderItsAnswerName) {
  static const struct {
    const char* request;
    const char* answer;
    const char* detail;  // an element the engine adds itself, or null
  } cases[] = {
      {"sync.in.request.job.create", "sync.out.response.job.create", nullptr},
      {"sync.in.request.job.getquota", "sync.out.response.job.getquota", "total"},
      {"sync.in.request.observer.create", "sync.out.response.observer.create", "observerid"},
      {"sync.in.request.app.getbucketid", "sync.out.response.app.getbucketid", "bucketid"},
      {"fsui.in.request.favorite.destroy", "fsui.out.response.favorite.destroy", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    // A fresh outbox and engine for each case let the check below expect exactly one message.
    Outbox outbox;
    EnginePeer engine(outbox.deliver());
    // The request's own "type" must not come back: echoes are written first, so an echoed one
    // would be found before the engine's. "localpath" stands for children that are not echoed.
    const Answer immediate = engine.answer(
        Request(c.request,
                "<userid>U1</userid><cloudid>C1</cloudid><requestid>R1</requestid><job>files</job>"
                "<type>ignored</type><localpath>/not/echoed</localpath>"));
    EXPECT_EQ(immediate.text, "");
    EXPECT_FALSE(immediate.unknown);
    Settle(engine);
    ASSERT_EQ(outbox.messages().size(), 1u);
    const Message answer = outbox.messages()[0];
    EXPECT_EQ(answer.message, c.answer);
    EXPECT_EQ(answer.sourceID, "KEST");
    EXPECT_TRUE(answer.isAsync);
    EXPECT_EQ(Text(answer, "/message/type"), c.answer);
    EXPECT_EQ(Text(answer, "/message/status"), "success");
    EXPECT_EQ(Text(answer, "/message/cloudid"), "C1");
    EXPECT_EQ(Text(answer, "/message/requestid"), "R1");
    EXPECT_EQ(Text(answer, "/message/userid"), "U1");
    EXPECT_EQ(Text(answer, "/message/localpath"), "");
    if (c.detail != nullptr) {
      // Only checked for being non-empty, since the observer id is a new GUID on each run.
      EXPECT_NE(Text(answer, (std::string("/message/") + c.detail).c_str()), "");
    }
  }
}

TEST(SimhostEnginePeerTest, OtherMessagesAreUnknownAndUnanswered) {
  Outbox outbox;
  EnginePeer engine(outbox.deliver());
  // In turn: an unknown kind after a good prefix, an answer name instead of a request, a name with
  // no prefix, and a prefix with an empty kind.
  for (const char* name :
       {"sync.in.request.job.sing", "sync.out.response.job.create", "Anything", "fsui.in.request."}) {
    EXPECT_TRUE(engine.answer(Request(name, "")).unknown) << name;
  }
  // A payload that is not XML is still answered, without echoes.
  EXPECT_FALSE(engine.answer(Request("sync.in.request.job.enable", "<broken")).unknown);
  Settle(engine);
  // One message in total also proves that the four unknown names sent nothing.
  ASSERT_EQ(outbox.messages().size(), 1u);
  EXPECT_EQ(Text(outbox.messages()[0], "/message/status"), "success");
  EXPECT_EQ(Text(outbox.messages()[0], "/message/cloudid"), "");
}

TEST(SimhostEnginePeerTest, ScriptedStatusesComeInTurnAndTheLastStays) {
  Outbox outbox;
  EnginePeer engine(outbox.deliver());
  std::string error;
  ASSERT_TRUE(engine.script("job.create", {"remote_path_conflict", "success"}, "<extra>1</extra>", error))
      << error;
  ASSERT_TRUE(engine.script("job.destroy", {"none"}, "", error)) << error;
  // Three requests against two statuses show the last one being repeated.
  for (int i = 0; i < 3; ++i) engine.answer(Request("sync.in.request.job.create", "<cloudid>C</cloudid>"));
  engine.answer(Request("sync.in.request.job.destroy", "<cloudid>C</cloudid>"));
  Settle(engine);
  const std::vector<Message> sent = outbox.messages();
  ASSERT_EQ(sent.size(), 3u);  // nothing for the destroy
  EXPECT_EQ(Text(sent[0], "/message/status"), "remote_path_conflict");
  EXPECT_EQ(Text(sent[1], "/message/status"), "success");
  EXPECT_EQ(Text(sent[2], "/message/status"), "success");
  EXPECT_EQ(Text(sent[2], "/message/extra"), "1");

  static const struct {
    const char* kind;
    std::vector<std::string> statuses;
    const char* extra;
    const char* error;
  } bad[] = {
      {"job.sing", {"success"}, "", "knows no request"},
      {"job.create", {}, "", "needs a status"},
      {"job.create", {"success", "maybe"}, "", "unknown status \"maybe\""},
      {"job.create", {"success"}, "<open>", "not XML"},
  };
  for (const auto& b : bad) {
    // Cleared so that text left by the previous row cannot satisfy this row's check.
    error.clear();
    EXPECT_FALSE(engine.script(b.kind, b.statuses, b.extra, error)) << b.kind;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
}

TEST(SimhostEnginePeerTest, AnswersComeFromAnotherThreadInRequestOrder) {
  Outbox outbox;
  EnginePeer engine(outbox.deliver());
  // All three are of one kind and so share a lane, which makes their order certain despite several
  // workers.
  for (const char* cloud : {"A", "B", "C"}) {
    engine.answer(Request("sync.in.request.job.getstatus", std::string("<cloudid>") + cloud + "</cloudid>"));
  }
  Settle(engine);
  const std::vector<Message> sent = outbox.messages();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Text(sent[0], "/message/cloudid"), "A");
  EXPECT_EQ(Text(sent[2], "/message/cloudid"), "C");
  for (std::thread::id thread : outbox.threads()) EXPECT_NE(thread, std::this_thread::get_id());
}

// An applet call that runs on an engine thread (delivering one answer) and
// waits there for the answer to a request it sends meanwhile gets it from
// another engine thread; the answers of each kind and the notifications of
// each cloud still come in their order.
TEST(SimhostEnginePeerTest, AnAnswerArrivesWhileAnEngineThreadWaitsInsideAnEarlierDelivery) {
  // This mutex belongs to the test and guards what the callback records; it is separate from the
  // engine's own.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> delivered;  // name and cloud id
  bool destroyArrived = false;
  bool gotItInTime = false;
  // Filled in after construction. The callback cannot run before the first answer() call below, so
  // it never sees null.
  EnginePeer* engineRef = nullptr;
  EnginePeer engine([&](const Message& m) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      delivered.push_back(m.message + " " + Text(m, "/message/cloudid"));
      destroyArrived = destroyArrived || m.message == "sync.out.response.job.destroy";
    }
    changed.notify_all();
    // This delivery occupies one worker and the lane of its kind while it waits. The job.destroy
    // answer has another lane, so a free worker can bring it; a nested request of the same kind
    // would be stuck behind this one.
    if (m.message == "sync.out.response.app.getbucketid") {
      // The sign-in work: destroy the old job and wait for the engine.
      engineRef->answer(Request("sync.in.request.job.destroy", "<cloudid>P</cloudid>"));
      // The recording lock above was released first, because the delivery being waited for must
      // take it to set destroyArrived.
      std::unique_lock<std::mutex> lock(mutex);
      gotItInTime = changed.wait_for(lock, 5s, [&] { return destroyArrived; });
    }
    return true;
  });
  engineRef = &engine;
  engine.answer(Request("sync.in.request.app.getbucketid", "<cloudid>P</cloudid>"));
  std::string error;
  // Alternates two lanes. They may interleave freely, so the results are filtered by name before
  // they are compared.
  for (const char* cloud : {"A", "B", "C"}) {
    engine.answer(Request("sync.in.request.job.getstatus", std::string("<cloudid>") + cloud + "</cloudid>"));
    ASSERT_TRUE(engine.notify("status", "N", std::string("<n>") + cloud + "</n>", error));
  }
  Settle(engine);
  EXPECT_TRUE(gotItInTime);
  std::vector<std::string> statuses, notifications;
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (const std::string& entry : delivered) {
      if (entry.rfind("sync.out.response.job.getstatus", 0) == 0) statuses.push_back(entry);
      if (entry.rfind("sync.out.notify.job.status", 0) == 0) notifications.push_back(entry);
    }
  }
  EXPECT_EQ(statuses, (std::vector<std::string>{"sync.out.response.job.getstatus A",
                                                "sync.out.response.job.getstatus B",
                                                "sync.out.response.job.getstatus C"}));
  // The recorded strings hold only name and cloud id, so these three are equal and are counted.
  EXPECT_EQ(notifications.size(), 3u);
}

TEST(SimhostEnginePeerTest, NotificationsOfOneCloudKeepTheirOrder) {
  Outbox outbox;
  EnginePeer engine(outbox.deliver());
  std::string error;
  for (int i = 0; i < 20; ++i) {
    // Alternating kinds shows that the lane depends on the cloud and not on the kind: 0 to 19 must
    // arrive in order while quota answers keep other workers busy.
    ASSERT_TRUE(
        engine.notify(i % 2 ? "progress" : "status", "C1", "<n>" + std::to_string(i) + "</n>", error));
    engine.answer(Request("sync.in.request.job.getquota", "<cloudid>C2</cloudid>"));
  }
  Settle(engine);
  std::vector<std::string> order;
  for (const Message& m : outbox.messages()) {
    if (m.message.rfind("sync.out.notify.", 0) == 0) order.push_back(Text(m, "/message/n"));
  }
  ASSERT_EQ(order.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], std::to_string(i));
}

TEST(SimhostEnginePeerTest, BeforeReturnDeliversOnAnotherThreadBeforeTheSendReturns) {
  Outbox outbox;
  EnginePeer engine(outbox.deliver());
  engine.setMode(EnginePeer::Mode::BeforeReturn);
  engine.answer(Request("sync.in.request.job.enable", "<cloudid>C</cloudid>"));
  ASSERT_EQ(outbox.messages().size(), 1u);  // no settle: it is there already
  EXPECT_NE(outbox.threads()[0], std::this_thread::get_id());
  // A problem would be recorded only if the delivery had taken longer than kHeldSendLimit.
  EXPECT_TRUE(engine.takeProblems().empty());
}

TEST(SimhostEnginePeerTest, NotificationsCarryTheirCloudAndChildren) {
  Outbox outbox;
  EnginePeer engine(outbox.deliver());
  std::string error;
  ASSERT_TRUE(
      engine.notify("status", "C1", "<majorstate>idle</majorstate><minorstate>complete</minorstate>", error));
  ASSERT_TRUE(engine.notify("fileprogress", "C1", "", error));
  Settle(engine);
  const std::vector<Message> sent = outbox.messages();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, "sync.out.notify.job.status");
  // Comparing the whole text pins the element order: cloud id, type, then the added children.
  EXPECT_EQ(
      sent[0].xmlData,
      "<message><cloudid>C1</cloudid><type>sync.out.notify.job.status</type><majorstate>idle</majorstate>"
      "<minorstate>complete</minorstate></message>");
  EXPECT_EQ(sent[1].message, "sync.out.notify.job.fileprogress");

  EXPECT_FALSE(engine.notify("weather", "C1", "", error));
  EXPECT_NE(error.find("no notification \"weather\""), std::string::npos);
  // The unclosed element makes the fragment fail to parse, although the kind is known.
  EXPECT_FALSE(engine.notify("quota", "C1", "<total>", error));
}

// A delivery that has not come back keeps the engine busy: settle says so,
// and stop waits for it but drops what is still queued.
TEST(SimhostEnginePeerTest, SettleReportsABusyEngineAndStopDropsTheQueue) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  int delivered = 0;
  // Each delivery blocks here until the test sets `release`, which keeps the engine busy for as
  // long as needed.
  EnginePeer engine([&](const Message&) {
    std::unique_lock<std::mutex> lock(mutex);
    released.wait(lock, [&] { return release; });
    ++delivered;
    return true;
  });
  std::string error;
  ASSERT_TRUE(engine.notify("quota", "C", "", error));
  // Same cloud, hence same lane: the second message stays queued while the first is being
  // delivered.
  ASSERT_TRUE(engine.notify("quota", "C", "", error));
  std::string problem;
  EXPECT_FALSE(engine.settle(20ms, problem));
  // Queued and running messages are added up, so the count is 2 whether or not a worker has
  // already taken the first.
  EXPECT_NE(problem.find("still had 2 message(s) to deliver"), std::string::npos) << problem;

  // stop() joins the worker blocked in the callback, so calling it on this thread would never
  // reach the release below.
  std::thread stopper([&] { engine.stop(); });
  {
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
  }
  released.notify_all();
  stopper.join();
  // Two are possible when the worker finishes the first message and takes the second before stop()
  // clears the queue.
  EXPECT_LE(delivered, 2);
  EXPECT_GE(delivered, 1);
  // A zero limit is enough, because a stopped engine counts as settled at once.
  EXPECT_TRUE(engine.settle(0ms, problem));
  EXPECT_TRUE(engine.notify("quota", "C", "", error));  // accepted, never delivered
}

}  // namespace
}  // namespace simhost
