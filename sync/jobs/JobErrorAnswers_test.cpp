#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "sync/jobs/JobManager.h"
#include "sync/jobs/JobManagerTestSupport_test.h"
#include "utils/files/FileUtils.h"

namespace {

constexpr char kCloud[] = "6F1C2A44-1B2C-4D5E-8F90-123456789ABC";
constexpr char kName[] = "Orvane Files (Acme)";
constexpr char kLocation[] = "/home/u";

std::string Home() {
  std::string home;
  YarrowUtils::FileUtils::GetDirectoryPath(YarrowUtils::FileUtils::kPathUserHome, home);
  return home;
}

// What an answer did: the processor calls, then "restart <action>" for each
// restart request the engine received.
std::vector<std::string> Effects(RecordingJobServices& services) {
  std::vector<std::string> effects = services.events();
  for (const MessageObject& sent : FakeHost::Get().Sent()) {
    YarrowUtils::XMLParser2 document;
    std::string action = "?";
    document.initWithXMLString(sent.xmlData);
    document.stringValueForXQuery("/message/action", action);
    effects.push_back(sent.message == "sync.in.request.job.restart" ? "restart " + action : sent.message);
  }
  return effects;
}

bool IsFreshGuid(const std::string& id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = id[i];
    if (hyphen ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')))
      return false;
  }
  return true;
}

TEST_F(JobManagerTest, DialogAnswersActByTypeAnswerAndReason) {
  const std::string restoreFailedDialog = std::string("ShowFolderRestoreFailedDialog ") + kName + "|" +
                                          kLocation + "|" + kCloud + "|RestoreFailureForLocalFolderMissing";
  const std::string moveToHome =
      std::string("handleRestoreOnMoveError ") + kCloud + " move=0 thisCloudOnly=1";
  const std::string creationRestoreFailedDialog = std::string("ShowFolderRestoreFailedDialog ") + kName +
                                                  "|" + Home() + "|" + kCloud +
                                                  "|RestoreFailureForFolderCreation";
  struct Case {
    const char* errorType;
    const char* answer;
    const char* reason;
    bool hasFolder;
    bool moveSucceeds;
    std::string syncPreference;  // "" for no record
    std::vector<std::string> effects;
  } cases[] = {
      {"FolderMissing", "restore", "", true, false, "", {"restart restorefiles"}},
      {"FolderMissing", "restore", "whatever", false, false, "", {restoreFailedDialog}},
      {"FolderMissing", "retry", "", true, false, "", {}},
      {"FolderRestoreFailed",
       "retry",
       "RestoreFailureForLocalFolderMissing",
       true,
       false,
       "",
       {"restart restorefiles"}},
      {"FolderRestoreFailed",
       "retry",
       "RestoreFailureForLocalFolderMissing",
       false,
       false,
       "",
       {restoreFailedDialog}},
      {"FolderRestoreFailed",
       "retry",
       "RestoreFailureForFolderCreation",
       true,
       false,
       "",
       {moveToHome, creationRestoreFailedDialog}},
      {"FolderRestoreFailed", "retry", "RestoreFailureForFolderCreation", true, true, "", {moveToHome}},
      {"FolderRestoreFailed", "retry", "MoveFailure", true, false, "", {}},
      {"FolderRestoreFailed", "restore", "RestoreFailureForLocalFolderMissing", true, false, "", {}},
      {"FolderCreationFailed",
       "retry",
       "JobCreationFailure",
       true,
       false,
       "on",
       {std::string("createAndEnableJobForCloudId ") + kCloud + " enable=1 id="}},
      {"FolderCreationFailed",
       "retry",
       "JobCreationFailure",
       true,
       false,
       "paused",
       {std::string("createAndEnableJobForCloudId ") + kCloud + " enable=0 id="}},
      {"FolderCreationFailed",
       "retry",
       "JobCreationFailure",
       true,
       false,
       "",
       {std::string("createAndEnableJobForCloudId ") + kCloud + " enable=0 id="}},
      {"FolderCreationFailed", "retry", "AccessDeniedFailure", true, false, "", {"restart recommence"}},
      {"FolderCreationFailed", "retry", "AccessDeniedFailure", false, false, "", {}},
      {"FolderCreationFailed", "retry", "MoveFailure", true, false, "", {}},
      {"FolderCreationFailed",
       "restore",
       "anything",
       true,
       false,
       "",
       {moveToHome, creationRestoreFailedDialog}},
      {"FolderCreationFailed", "restore", "anything", true, true, "", {moveToHome}},
      {"CleanUpFailed", "restore", "", true, false, "", {}},
      {"FolderMissing", "Ok", "", true, false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.errorType) + " " + c.answer + " " + c.reason +
                 (c.hasFolder ? "" : " no folder") + (c.moveSucceeds ? " move succeeds" : "") +
                 " pref=" + c.syncPreference);
    FakeHost::Get().Reset();
    RecordingJobServices caseServices;
    if (c.hasFolder) caseServices.folders[kCloud] = "/home/u/Orvane Files (Acme)";
    if (!c.syncPreference.empty()) caseServices.syncPreferences[kCloud] = c.syncPreference;
    caseServices.moveToHomeSucceeds = c.moveSucceeds;
    JobManager caseJobs(caseServices);

    EXPECT_TRUE(caseJobs.errorHandler(kCloud, c.reason, c.errorType, c.answer, kName, kLocation));
    EXPECT_EQ(Effects(caseServices), c.effects);
  }
}

TEST_F(JobManagerTest, RestartsOfDialogAnswersCarryAFreshGuidEachTime) {
  services.folders[kCloud] = "/home/u/Orvane Files (Acme)";
  jobs.errorHandler(kCloud, "", "FolderMissing", "restore", kName, kLocation);
  jobs.errorHandler(kCloud, "AccessDeniedFailure", "FolderCreationFailed", "retry", kName, kLocation);
  jobs.handleRestore(kCloud, "", "FolderMissing", "restore", kName, kLocation);

  std::set<std::string> ids;
  for (const MessageObject& sent : EngineRequests()) {
    const std::string id = Value(sent.xmlData, "/message/requestid");
    EXPECT_TRUE(IsFreshGuid(id)) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(JobManagerTest, FailedRestoresLogWhyTheRestoreFailedDialogIsShown) {
  jobs.handleRestore(kCloud, "", "FolderMissing", "restore", kName, kLocation);
  jobs.handleRestore(kCloud, "", "FolderCreationFailed", "restore", kName, kLocation);
  const auto lines = JobManagerLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, 20);
  EXPECT_EQ(lines[0].formatted,
            "Showing FolderRestoreFailedDialog due to restoreFailed for Local Folder Missing");
  EXPECT_EQ(lines[1].level, 20);
  EXPECT_EQ(lines[1].formatted, "Showing FolderRestoreFailedDialog due to restoreFailed for Folder Creation");
}

}  // namespace
