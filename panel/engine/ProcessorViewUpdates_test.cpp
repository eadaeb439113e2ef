/*
 * Feeds engine messages and direct view updates to the processor and checks both what reached the
 * fake host and what the display records hold. Messages pile up in the host until resetHost, so a
 * test calls it when only the next step's messages should count. The processor's own state, such
 * as the last view sent, carries over from step to step, which makes the order of steps within a
 * test part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/engine/EngineStatusTestSupport_test.h"

namespace {

using Access = EngineStatusTestAccess;
using ViewUpdatesTest = EngineStatusTest;

const std::string kSyncing = EngineStatus(kPublicCloudId, "syncing", "transferring");

// The figures are text so that a case can pass values such as "-1" unchanged.
std::string Quota(const std::string& cloudId, const std::string& total, const std::string& used) {
  return "<message><cloudid>" + cloudId + "</cloudid><total>" + total + "</total><used>" + used +
         "</used></message>";
}

TEST_F(ViewUpdatesTest, UpdateViewIsTheExactDocumentWithAndWithoutATotal) {
  ASSERT_EQ("Success", status(kSyncing));
  auto views = payloads("UPDATE_VIEW");
  ASSERT_EQ(1u, views.size());
  // No quota yet: zero with six decimals, the public cloud's total marked not
  // applicable, and the status line's ampersand escaped twice.
  EXPECT_EQ(
      "<?xml version=\"1.0\"?><data><viewUpdate><percentage>0.000000</percentage>"
      "<percentageText>0% used</percentageText><quotaText>0 B of 0 B</quotaText>"
      "<usedSpaceText>0 B</usedSpaceText><usedSpaceInBytes>0</usedSpaceInBytes>"
      "<totalSpaceInBytes>0</totalSpaceInBytes><statusText>Syncing &amp;amp; more</statusText>"
      "<totalSpaceText>0 B</totalSpaceText><totalSpaceUnApplicable>true</totalSpaceUnApplicable>"
      "<currentViewState>OL_STATE_SYNCING</currentViewState></viewUpdate></data>",
      views[0]);
  EXPECT_EQ("Tessaly_UI", sentNamed("UPDATE_VIEW")[0].targetID);

  resetHost();
  // 536870912 of 2147483648 bytes is a quarter, hence 25 percent, and in binary units 512 MB of 2
  // GB. With a total known, the not-applicable mark disappears from the document.
  ASSERT_EQ("Success",
            deliverMessage("sync.out.notify.job.quota", Quota(kPublicCloudId, "2147483648", "536870912")));
  views = payloads("UPDATE_VIEW");
  ASSERT_EQ(1u, views.size());
  EXPECT_EQ(
      "<?xml version=\"1.0\"?><data><viewUpdate><percentage>25.000000</percentage>"
      "<percentageText>25% used</percentageText><quotaText>512 MB of 2 GB</quotaText>"
      "<usedSpaceText>512 MB</usedSpaceText><usedSpaceInBytes>536870912</usedSpaceInBytes>"
      "<totalSpaceInBytes>2147483648</totalSpaceInBytes><statusText>Syncing &amp;amp; more</statusText>"
      "<totalSpaceText>2 GB</totalSpaceText><currentViewState>OL_STATE_SYNCING</currentViewState>"
      "</viewUpdate></data>",
      views[0]);
  // The record keeps its own text: escaping is for the message only.
  EXPECT_EQ("Syncing & more", processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).statusText);

  // The same figures again send nothing; the engine is asked for the status
  // after each quota answer.
  resetHost();
  // The answer to a request arrives under another name than the notification above, but is handled
  // the same way.
  deliverMessage("sync.out.response.job.getquota", Quota(kPublicCloudId, "2147483648", "536870912"));
  EXPECT_TRUE(sentNamed("UPDATE_VIEW").empty());
  EXPECT_EQ(1u, sentNamed("sync.in.request.job.getstatus").size());
}

TEST_F(ViewUpdatesTest, AViewWithoutContentIsAnEmptyElement) {
  status(kSyncing);
  resetHost();
  // An unknown view after a view sent: it goes out, with nothing to show.
  Access::display(*processor).cloudDisplayMap.update(kPublicCloudId, [](CloudDisplayRecord& record) {
    record.viewState = OL_STATE_UNKNOWN;
  });
  // The empty id stands for the active cloud, here the public one whose record was just changed.
  processor->updateView("");
  EXPECT_EQ((std::vector<std::string>{"<?xml version=\"1.0\"?><data><viewUpdate/></data>"}),
            payloads("UPDATE_VIEW"));
}

TEST_F(ViewUpdatesTest, SameStatusTwiceSendsOneViewAndSyncErrorCarriesItsType) {
  status(kSyncing);
  // The second status leads to an identical view, which is not sent again.
  status(kSyncing);
  EXPECT_EQ(1u, sentNamed("UPDATE_VIEW").size());

  resetHost();
  status(EngineStatus(kPublicCloudId, "error", "server_err"));
  const auto views = payloads("UPDATE_VIEW");
  ASSERT_EQ(1u, views.size());
  EXPECT_EQ("OL_STATE_SYNC_ERROR", XmlQuery(views[0], "//currentViewState"));
  EXPECT_EQ("Sync error", XmlQuery(views[0], "//statusText"));
  // Asks only that an error type is there, not which one it is.
  EXPECT_NE("<none>", XmlQuery(views[0], "//errorType"));
}

TEST_F(ViewUpdatesTest, QuotaAnswersThatFailChangeNothing) {
  const struct {
    const char* name;
    std::string payload;
  } cases[] = {
      {"not xml", "<message><cloudid>"},
      {"no cloud id", "<message><total>10</total><used>5</used></message>"},
      {"unlisted cloud", Quota("unlisted-x", "10", "5")},
  };
  // Each case must fail for its own reason, so the panel stays operational until the loop is done.
  for (const auto& c : cases) {
    EXPECT_EQ("Failure", deliverMessage("sync.out.notify.job.quota", c.payload)) << c.name;
  }
  // A refused answer must not create a record for the unknown cloud as a side effect.
  EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains("unlisted-x"));
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
  Access::setOperational(*processor, false);
  // A well-formed answer for a listed cloud, so only the panel not being operational can make it
  // fail. The used space still at 0 shows that it was refused before anything was stored.
  EXPECT_EQ("Failure", deliverMessage("sync.out.notify.job.quota", Quota(kPublicCloudId, "10", "5")));
  EXPECT_EQ(0, processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).usedSpace);
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
}

TEST_F(ViewUpdatesTest, NegativeSpaceIsStoredAsZero) {
  status(kSyncing);
  // Only the negative figure is replaced: the total becomes 0 while the used 5 is kept.
  deliverMessage("sync.out.notify.job.quota", Quota(kPublicCloudId, "-1", "5"));
  const CloudDisplayRecord record = processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId);
  EXPECT_EQ(0, record.totalSpace);
  EXPECT_EQ(5, record.usedSpace);
  const auto views = payloads("UPDATE_VIEW");
  // The host was not reset, so the first view comes from the status and the second from the quota.
  // With a total of 0 the percentage is 0 rather than the result of a division by zero.
  ASSERT_EQ(2u, views.size());
  EXPECT_EQ("0.000000", XmlQuery(views[1], "//percentage"));
  EXPECT_EQ("true", XmlQuery(views[1], "//totalSpaceUnApplicable"));
}

TEST_F(ViewUpdatesTest, StorageLimitNoticeOncePerSpellBetween95And100Percent) {
  status(kSyncing);
  const struct {
    const char* used;
    // The steps form one sequence, each depending on those before it. 96 opens a spell and
    // notifies, and the next 96 and 97 stay quiet. 100 lies outside the range and ends the spell
    // without a notice, so 97 notifies anew. After 50, 99 opens another spell; 94 is still below
    // the range and 95 is its first value.
    size_t notices;
  } steps[] = {{"96", 1}, {"96", 0}, {"97", 0}, {"100", 0}, {"97", 1},
               {"50", 0}, {"99", 1}, {"50", 0}, {"94", 0},  {"95", 1}};
  for (const auto& step : steps) {
    resetHost();
    deliverMessage("sync.out.notify.job.quota", Quota(kPublicCloudId, "100", step.used));
    size_t notices = 0;
    for (const MessageObject& sent : FakeHost::Get().Sent()) {
      // Recognises the notice by its text, so other messages sent for the same quota answer are
      // not counted.
      if (sent.xmlData.find("Storage almost full") != std::string::npos) ++notices;
    }
    EXPECT_EQ(step.notices, notices) << step.used;
  }
}

TEST_F(ViewUpdatesTest, PrivateActiveCloudKeepsItsQuotaTexts) {
  processor->getOvePrivate().setActiveCloud("cloud-p", "P");
  processor->getPreferencesData().setSyncPreference("cloud-p", "on");
  EngineStatusTestAccess::display(*processor)
      .cloudDisplayMap.update("cloud-p", [](CloudDisplayRecord& record) {
        // Marker texts that no figures could produce. 97 of 100 would otherwise give a new
        // percentage text, so finding the markers afterwards shows that the quota answer left them
        // alone.
        record.quotaText = "own quota";
        record.percentageText = "own percentage";
      });
  deliverMessage("sync.out.notify.job.quota", Quota("cloud-p", "100", "97"));
  const CloudDisplayRecord record = processor->getDisplayData().cloudDisplayMap.get("cloud-p");
  EXPECT_EQ("own quota", record.quotaText);
  EXPECT_EQ("own percentage", record.percentageText);
}

// Views held back for want of an active cloud or while the panel is frozen
// are not counted as sent: the next call sends them.
TEST_F(ViewUpdatesTest, ViewHeldBackIsSentLater) {
  DisplayData& data = EngineStatusTestAccess::display(*processor);
  data.cloudDisplayMap.update(kPublicCloudId,
                              [](CloudDisplayRecord& r) { r.viewState = OL_STATE_UNDEFINED; });
  Access::setPanelFrozen(*processor, true);
  processor->updateView(kPublicCloudId);
  EXPECT_TRUE(sentNamed("UPDATE_VIEW").empty());
  Access::setPanelFrozen(*processor, false);
  // Nothing in the record has changed since the frozen call. The view goes out only because the
  // held-back one was not remembered as sent.
  processor->updateView(kPublicCloudId);
  const auto views = payloads("UPDATE_VIEW");
  ASSERT_EQ(1u, views.size());
  EXPECT_EQ("OL_STATE_UNDEFINED", XmlQuery(views[0], "//currentViewState"));
  // Now the view counts as sent, so the same call adds nothing and the number stays at 1.
  processor->updateView(kPublicCloudId);
  EXPECT_EQ(1u, sentNamed("UPDATE_VIEW").size());

  // No active cloud: a full view waits for one.
  processor->getOvePrivate().resetUserCloudData();
  // A cloud not used before, in a view that needs an active cloud to be sent.
  data.cloudDisplayMap.update("cloud-q", [](CloudDisplayRecord& r) { r.viewState = OL_STATE_SYNCED; });
  resetHost();
  processor->updateView("cloud-q");
  EXPECT_TRUE(sentNamed("UPDATE_VIEW").empty());
  processor->getOvePrivate().setActiveCloud("cloud-q", "Q");
  // Only the active cloud was set in between, so this send shows that the earlier attempt left no
  // trace.
  processor->updateView("cloud-q");
  EXPECT_EQ(1u, sentNamed("UPDATE_VIEW").size());
}

TEST_F(ViewUpdatesTest, SkipRuleComparesSpaceOnlyForTheFullViews) {
  DisplayData& data = EngineStatusTestAccess::display(*processor);
  const struct {
    OstrelViewState view;
    // Counts the sends of all three calls below. The first sends, the second is skipped as
    // unchanged, and the third follows a change of used space by 7. Only the synced view sends
    // again, giving 2; resuming and sync off stay at 1.
    size_t sentAfterSpaceChange;
  } cases[] = {{OL_STATE_SYNCED, 2}, {OL_STATE_RESUMING, 1}, {OL_STATE_SYNC_OFF, 1}};
  for (const auto& c : cases) {
    // A new record for each case, so the space added in the previous one does not carry over.
    data.cloudDisplayMap.set(kPublicCloudId, CloudDisplayRecord());
    data.cloudDisplayMap.update(kPublicCloudId, [&c](CloudDisplayRecord& r) { r.viewState = c.view; });
    resetHost();
    processor->updateView("");
    processor->updateView("");
    data.cloudDisplayMap.update(kPublicCloudId, [](CloudDisplayRecord& r) { r.usedSpace += 7; });
    processor->updateView("");
    EXPECT_EQ(c.sentAfterSpaceChange, sentNamed("UPDATE_VIEW").size()) << c.view;
  }
}

TEST_F(ViewUpdatesTest, ProgressShowsOnlyWhileSyncing) {
  status(kSyncing);
  resetHost();
  EXPECT_EQ(
      "Success",
      deliverMessage("sync.out.notify.job.progress",
                     "<message><cloudid>" + std::string(kPublicCloudId) +
                         "</cloudid><items>3</items><total>10</total><timeleft>120</timeleft></message>"));
  const auto counts = payloads("File_Syncing_Status");
  ASSERT_EQ(1u, counts.size());
  EXPECT_EQ("<?xml version=\"1.0\"?><data><fileSynced>3</fileSynced><totalFiles>10</totalFiles></data>",
            counts[0]);
  const auto bars = payloads("ShowStatusBar");
  ASSERT_FALSE(bars.empty());
  // 3 items of 10 become the bar's message and 120 seconds become 2 minutes. The last bar is read
  // because more than one may have been sent.
  EXPECT_EQ("3 of 10", XmlQuery(bars.back(), "//message"));
  EXPECT_EQ("2 min left", XmlQuery(bars.back(), "//progress"));
  EXPECT_TRUE(Access::statusBarShown(*processor));

  // Paused: only the counters change; a missing element keeps its counter.
  processor->getPreferencesData().setSyncPreference(kPublicCloudId, "paused");
  status(EngineStatus(kPublicCloudId, "syncing", "transferring", "<x/>"));
  resetHost();
  deliverMessage("sync.out.notify.job.progress",
                 "<message><cloudid>" + std::string(kPublicCloudId) + "</cloudid><items>4</items></message>");
  EXPECT_TRUE(sentNamed("File_Syncing_Status").empty());
  EXPECT_TRUE(sentNamed("ShowStatusBar").empty());
  const CloudDisplayRecord record = processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId);
  // The items go from 3 to 4, while the total, absent from this message, keeps its earlier 10.
  EXPECT_EQ(4, record.filesSynced);
  EXPECT_EQ(10, record.totalFiles);
  EXPECT_EQ("Failure", deliverMessage("sync.out.notify.job.progress", "not xml"));
}

TEST_F(ViewUpdatesTest, QuotaForEveryCloudWithAJob) {
  // Stored as b before a, yet asked for as a before b, so the requests follow the order of the
  // ids. cloud-c has an empty state, which counts as no job, and is passed over: two requests for
  // three entries.
  Access::setJob(*processor, "cloud-b", "on");
  Access::setJob(*processor, "cloud-a", "paused");
  Access::setJob(*processor, "cloud-c", "");
  EXPECT_TRUE(processor->getQuotaInfo(""));
  const auto requests = sentNamed("sync.in.request.job.getquota");
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ("cloud-a", XmlQuery(requests[0].xmlData, "//cloudid"));
  EXPECT_EQ("cloud-b", XmlQuery(requests[1].xmlData, "//cloudid"));
}

TEST_F(ViewUpdatesTest, EncodeEscapesTheFiveSpecialCharacters) {
  const struct {
    std::string in;
    // In the last case the ampersand becomes "&amp;" once and the quote "&quot;". Escaping the
    // ampersand after the quote would turn the latter into "&amp;quot;".
    std::string out;
  } cases[] = {{"", ""}, {"plain", "plain"}, {"<''>", "&lt;&apos;&apos;&gt;"}, {"a&\"b", "a&amp;&quot;b"}};
  // A copy that is not const, so encode could change its argument if it took a plain reference;
  // the last check shows that the input is left as it was.
  for (auto c : cases) {
    const std::string before = c.in;
    EXPECT_EQ(c.out, processor->encode(c.in));
    EXPECT_EQ(before, c.in);
  }
}

}  // namespace
