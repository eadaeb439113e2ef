#include "panel/files/FileEvents.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "applet/runtime/AppletLog.h"
#include "panel/engine/EngineStatusTestSupport_test.h"

namespace {

using Access = EngineStatusTestAccess;
using Strings = std::list<std::string>;

// One event of a file-event notification, as its attributes.
std::string Event(const std::string& attributes) { return "<event stage=\"after\" " + attributes + "/>"; }
std::string LocalFile(const std::string& operation, const std::string& path) {
  return Event("operation=\"" + operation + "\" path=\"" + path + "\" side=\"local\"");
}
std::string LocalFolder(const std::string& operation, const std::string& path) {
  return Event("operation=\"" + operation + "\" path=\"" + path + "\" is_folder=\"true\" side=\"local\"");
}

std::string FileEvent(const std::string& cloudId, const std::string& events) {
  return "<message><cloudid>" + cloudId + "</cloudid><type>sync.out.notify.job.fileevent</type><events>" +
         events + "</events></message>";
}

class FileEventsTest : public EngineStatusTest {
 protected:
  void SetUp() override {
    EngineStatusTest::SetUp();
    DisplayData& texts = Access::display(*processor);
    texts.fileOrFolderAddedOne = "# added";
    texts.fileOrFolderRemovedOne = "# removed";
    texts.fileOrFolderUpdatedOne = "# updated";
    texts.multipleFilesAdded = "# files added";
    texts.multipleFoldersAdded = "# folders added";
    texts.multipleItemsAdded = "# items added";
    texts.multipleFilesRemoved = "# files removed";
    texts.multipleFoldersRemoved = "# folders removed";
    texts.multipleItemsRemoved = "# items removed";
    texts.multipleFilesUpdated = "# files updated";
    texts.multipleFoldersUpdated = "# folders updated";
    texts.multipleItemsUpdated = "# items updated (#)";
  }

  std::string fileEvent(const std::string& events, const std::string& cloudId = kPublicCloudId) {
    return deliverMessage("sync.out.notify.job.fileevent", FileEvent(cloudId, events));
  }
  void syncComplete() { ASSERT_EQ("Success", status(EngineStatus(kPublicCloudId, "idle", "complete"))); }
  static std::vector<std::string> trayNotifications() { return payloads("ShowTrayNotification"); }
};

TEST_F(FileEventsTest, TheCompletedPassSummarisesItsLocalOperationsInOneNotification) {
  struct Case {
    const char* name;
    std::string events;
    // The notification's message; nullptr when none is raised.
    const char* message;
    // The click context's path; "<none>" when it has none.
    std::string path;
    Strings changed;
    Strings deleted;
  };
  const std::vector<Case> cases = {
      {"one created file", LocalFile("create", "a/b.txt"), "b.txt added", "a/b.txt", {"a/b.txt"}, {}},
      {"a file name without folder", LocalFile("create", "b.txt"), "b.txt added", "b.txt", {"b.txt"}, {}},
      {"three deleted files",
       LocalFile("delete", "a/1") + LocalFile("delete", "a/2") + LocalFile("delete", "a/3"),
       "3 files removed",
       "<none>",
       {},
       {"a/1", "a/2", "a/3"}},
      {"one deleted folder", LocalFolder("delete", "a/old"), "old removed", "<none>", {}, {"a/old"}},
      {"two files and a folder created",
       LocalFile("create", "x/1") + LocalFolder("create", "x/d") + LocalFile("create", "x/2"),
       "3 items added",
       "<none>",
       {"x/1", "x/d", "x/2"},
       {}},
      {"a create and a delete",
       LocalFile("create", "n.txt") + LocalFile("delete", "o.txt"),
       "2 items updated (2)",
       "<none>",
       {"n.txt"},
       {"o.txt"}},
      {"two folders created",
       LocalFolder("create", "f/1") + LocalFolder("create", "f/2"),
       "2 folders added",
       "f/2",
       {"f/1", "f/2"},
       {}},
      {"overwrites",
       LocalFile("overwrite", "w/1") + LocalFile("overwrite", "w/2"),
       "2 files updated",
       "w/2",
       {"w/1", "w/2"},
       {}},
      {"a move by its new path",
       Event("operation=\"move\" path=\"m/old.txt\" to=\"m/new.txt\" side=\"local\""),
       "new.txt updated",
       "m/new.txt",
       {"m/new.txt"},
       {}},
      {"an unknown operation counts as a create",
       LocalFile("rename", "u/v.txt"),
       "v.txt added",
       "u/v.txt",
       {"u/v.txt"},
       {}},
      {"a succeeded event by its error type",
       Event("operation=\"create\" path=\"s.txt\" side=\"local\" err_type=\"success\""),
       "s.txt added",
       "s.txt",
       {"s.txt"},
       {}},
      {"remote operations reach only the lists",
       Event("operation=\"create\" path=\"r/1\" side=\"remote\"") +
           Event("operation=\"delete\" path=\"r/2\" side=\"remote\""),
       nullptr,
       "",
       {"r/1"},
       {"r/2"}},
      {"events before the operation or failed count for nothing",
       "<event stage=\"before\" operation=\"create\" path=\"p/1\" side=\"local\"/>" +
           Event("operation=\"create\" path=\"p/2\" side=\"local\" err_type=\"access_denied\""),
       nullptr,
       "",
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetHost();
    ASSERT_EQ("Success", fileEvent(c.events));
    const RecentFiles recent = processor->recentlyChangedFiles(kPublicCloudId);
    EXPECT_EQ(c.changed, recent.changedFiles);
    EXPECT_EQ(c.deleted, recent.deletedFiles);
    EXPECT_TRUE(trayNotifications().empty()) << "raised before the pass completed";

    syncComplete();
    const auto shown = trayNotifications();
    if (c.message == nullptr) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(c.message, XmlQuery(shown[0], "/TrayNotificationData/message"));
    EXPECT_EQ("info", XmlQuery(shown[0], "/TrayNotificationData/iconType"));
    EXPECT_EQ("TrayNotificationClickedForFileOperation",
              XmlQuery(shown[0], "/TrayNotificationData/onActionMessage"));
    const std::string context = XmlQuery(shown[0], "/TrayNotificationData/context");
    EXPECT_EQ(kPublicCloudId, XmlQuery(context, "/clickAction/cloudId"));
    EXPECT_EQ(c.path, XmlQuery(context, "/clickAction/path"));
  }
}

TEST_F(FileEventsTest, ThePreferenceZeroDropsTheSummary) {
  AppletLog::SetLogFunction(&FakeHost::Log);
  FakeHost::Get().SetScript([](const MessageObject& message) {
    FakeHost::Reply reply;
    if (message.xmlData.find("showTrayNotifications") != std::string::npos) reply.text = "0";
    return reply;
  });
  ASSERT_EQ("Success", fileEvent(LocalFile("create", "a/b.txt")));
  syncComplete();
  AppletLog::SetLogFunction(nullptr);
  EXPECT_TRUE(trayNotifications().empty());
  bool logged = false;
  for (const FakeHost::LogLine& line : FakeHost::Get().Logs()) {
    logged |= line.level == 20 && line.component == "OstrelUIKestrunMessageProcessor" &&
              line.formatted == "Not showing notification as off from preferences";
  }
  EXPECT_TRUE(logged);

  // A dropped summary is not kept for later.
  resetHost();
  syncComplete();
  EXPECT_TRUE(trayNotifications().empty());
}

TEST_F(FileEventsTest, TheListsHoldThePassUntilTheFirstEventAfterItsCompletion) {
  fileEvent(LocalFile("create", "one") + LocalFile("delete", "gone"));
  fileEvent(LocalFile("create", "two"));
  syncComplete();
  ASSERT_EQ(1u, trayNotifications().size());
  EXPECT_EQ("3 items updated (3)", XmlQuery(trayNotifications()[0], "//message"));

  // Completed: the menus still see the pass's files ...
  EXPECT_EQ((Strings{"one", "two"}), processor->recentlyChangedFiles(kPublicCloudId).changedFiles);
  // ... a completion without operations raises nothing ...
  resetHost();
  syncComplete();
  EXPECT_TRUE(trayNotifications().empty());
  // ... and the next event starts both lists afresh.
  fileEvent(LocalFile("overwrite", "three"));
  const RecentFiles recent = processor->recentlyChangedFiles(kPublicCloudId);
  EXPECT_EQ(Strings{"three"}, recent.changedFiles);
  EXPECT_TRUE(recent.deletedFiles.empty());
  syncComplete();
  ASSERT_EQ(1u, trayNotifications().size());
  EXPECT_EQ("three updated", XmlQuery(trayNotifications()[0], "//message"));
}

TEST_F(FileEventsTest, OperationsOfAnEarlierSignInAreNotSummarisedForTheNext) {
  fileEvent(LocalFile("create", "first-user/plan.pdf"));
  // The next sign-in prepares the cloud while the operation still waits.
  processor->initializeAllStructures();
  syncComplete();
  EXPECT_TRUE(trayNotifications().empty());

  fileEvent(LocalFile("create", "second-user/notes.txt"));
  syncComplete();
  ASSERT_EQ(1u, trayNotifications().size());
  EXPECT_EQ("notes.txt added", XmlQuery(trayNotifications()[0], "//message"));
}

TEST_F(FileEventsTest, PayloadsThatRecordNothing) {
  EXPECT_EQ("Failure", deliverMessage("sync.out.notify.job.fileevent", "<message><cloudid>"));
  // A cloud the panel does not list gets no record.
  EXPECT_EQ("Success", fileEvent(LocalFile("create", "a"), "unlisted-cloud"));
  EXPECT_EQ("Success", fileEvent(LocalFile("create", "a"), ""));
  EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains("unlisted-cloud"));
  EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains(""));
  EXPECT_EQ("Success",
            deliverMessage("sync.out.notify.job.fileevent",
                           "<message><cloudid>" + std::string(kPublicCloudId) + "</cloudid></message>"));
  syncComplete();
  EXPECT_TRUE(trayNotifications().empty());
}

}  // namespace
