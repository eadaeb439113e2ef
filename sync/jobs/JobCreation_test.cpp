#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sync/jobs/JobManager.h"
#include "sync/jobs/JobManagerTestSupport_test.h"
#include "testsupport/TempDir.h"

namespace {

constexpr char kPrivateCloud[] = "6F1C2A44-1B2C-4D5E-8F90-123456789ABC";
constexpr char kCreate[] = "sync.in.request.job.create";

class JobCreationTest : public JobManagerTest {
 protected:
  // A sync folder holding `entries` (files), made inside the temporary
  // folder; with `make` false the folder does not exist.
  std::string SyncFolder(const std::string& name, const std::vector<std::string>& entries, bool make = true) {
    const std::string path = temp.file(name);
    if (make) {
      std::filesystem::create_directory(path);
      for (const std::string& entry : entries) std::ofstream(path + "/" + entry) << "x";
    }
    return path;
  }

  bool CreateDefault(const std::string& cloud, const std::string& syncUrl = "",
                     const std::string& viewUrl = "") {
    return jobs.createJob(cloud, kRequest, syncUrl, viewUrl, true, true, "default");
  }

  tessaly::testing::TempDir temp{"job-creation"};
};

TEST_F(JobCreationTest, PublicCloudSendsOnlyTheShareLinkParameterWhateverTheCloudListSays) {
  const std::string folder = SyncFolder("Orvane Files", {"notes.txt"});
  services.folders[kPublicCloudId] = folder;
  CloudProperties listed;
  listed.quota = "5";
  listed.jump = "https://jump.example";
  listed.shareLink = "false";
  services.clouds[kPublicCloudId] = listed;

  EXPECT_TRUE(CreateDefault(kPublicCloudId, "https://sync.example", "https://view.example"));

  EXPECT_EQ(OnlyRequest().xmlData,
            RequestDocument(kPublicCloudId, kRequest, kCreate,
                            "<remotepath>/files</remotepath><localpath>" + folder +
                                "</localpath><cloudparameters><sharelink>true</sharelink></cloudparameters>"
                                "<showstatusicons>true</showstatusicons><showmenus>true</showmenus>"));
  EXPECT_EQ(OnlyRequest().message, kCreate);
  const auto lines = JobManagerLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, 30);
  EXPECT_EQ(lines[0].formatted, std::string("xml to kestrun for creating job for cloudId : ") +
                                    kPublicCloudId + "  is : " + OnlyRequest().xmlData);
}

TEST_F(JobCreationTest, PrivateCloudSendsItsUrlsAndParametersLeavingOutEmptyOptionalOnes) {
  const std::string folder = SyncFolder("Orvane Files (Acme)", {"a.txt"});
  services.folders[kPrivateCloud] = folder;
  struct Case {
    const char* name;
    CloudProperties cloud;
    std::string parameters;
  } cases[] = {
      {"every parameter",
       [] {
         CloudProperties c;
         c.quota = "1099511627776";
         c.jump = "https://jump.acme.example/?a=1&b=2";
         c.shareLink = "true";
         c.jumpTargetClientId = "acme-client";
         return c;
       }(),
       "<quota>1099511627776</quota><jump>https://jump.acme.example/?a=1&amp;b=2</jump>"
       "<sharelink>true</sharelink><jumptargetclientid>acme-client</jumptargetclientid>"},
      {"empty jump and client id",
       [] {
         CloudProperties c;
         c.quota = "10";
         c.shareLink = "false";
         return c;
       }(),
       "<quota>10</quota><sharelink>false</sharelink>"},
      {"a cloud missing from the list", CloudProperties(), "<quota></quota><sharelink></sharelink>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost::Get().Reset();
    services.clouds[kPrivateCloud] = c.cloud;
    EXPECT_TRUE(
        CreateDefault(kPrivateCloud, "https://sync.acme.example/s?x=1&y=<2>", "https://view.acme.example"));
    EXPECT_EQ(
        OnlyRequest().xmlData,
        RequestDocument(kPrivateCloud, kRequest, kCreate,
                        "<remotepath>/files</remotepath><localpath>" + folder +
                            "</localpath><syncurl>https://sync.acme.example/s?x=1&amp;y=&lt;2&gt;</syncurl>"
                            "<viewurl>https://view.acme.example</viewurl><cloudparameters>" +
                            c.parameters +
                            "</cloudparameters><showstatusicons>true</showstatusicons>"
                            "<showmenus>true</showmenus>"));
  }
}

TEST_F(JobCreationTest, OptionsDifferingFromTheDefaultsAreSentInOrder) {
  const std::string folder = SyncFolder("Orvane Files", {"a.txt"});
  services.folders[kPublicCloudId] = folder;
  EXPECT_TRUE(jobs.createJob(kPublicCloudId, kRequest, "", "", false, false, "keep-local"));
  EXPECT_EQ(
      OnlyRequest().xmlData,
      RequestDocument(kPublicCloudId, kRequest, kCreate,
                      "<remotepath>/files</remotepath><localpath>" + folder +
                          "</localpath><cloudparameters><sharelink>true</sharelink></cloudparameters>"
                          "<archiveondelete>false</archiveondelete><renameonconflict>false</renameonconflict>"
                          "<persistencepolicy>keep-local</persistencepolicy>"
                          "<showstatusicons>true</showstatusicons><showmenus>true</showmenus>"));
}

TEST_F(JobCreationTest, AnExistingEmptySyncFolderAsksTheEngineToDropItsLocalState) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    bool make;
    bool drops;
  } cases[] = {
      {"empty", {}, true, true},
      {"only .DS_Store", {".DS_Store"}, true, true},
      {"holding a file", {"report.pdf"}, true, false},
      {"missing", {}, false, false},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost::Get().Reset();
    services.folders[kPublicCloudId] = SyncFolder("folder-" + std::to_string(made++), c.entries, c.make);
    EXPECT_TRUE(CreateDefault(kPublicCloudId));
    const std::string xml = OnlyRequest().xmlData;
    EXPECT_EQ(Value(xml, "/message/droplocalstate"), c.drops ? "true" : "<none>");
    if (c.drops) {
      EXPECT_NE(xml.find("<showmenus>true</showmenus><droplocalstate>true</droplocalstate></message>"),
                std::string::npos);
    }
  }
}

TEST_F(JobCreationTest, WithoutASyncFolderNothingIsSentAndTheFolderCreationDialogIsShown) {
  struct Case {
    const char* name;
    std::string storedLocation;
    std::string event;
  } cases[] = {
      {"location kept in the preferences", "/home/u/Orvane Files (Acme)",
       std::string("ShowFolderCreationFailedDialog Orvane Files (Acme)|/home/u|") + kPrivateCloud +
           "|JobCreationFailure"},
      {"no record in the preferences", "",
       std::string("ShowFolderCreationFailedDialog ||") + kPrivateCloud + "|JobCreationFailure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost::Get().Reset();
    RecordingJobServices caseServices;
    if (!c.storedLocation.empty()) caseServices.folderLocations[kPrivateCloud] = c.storedLocation;
    JobManager caseJobs(caseServices);

    EXPECT_FALSE(caseJobs.createJob(kPrivateCloud, kRequest, "", "", true, true, "default"));

    EXPECT_TRUE(EngineRequests().empty());
    EXPECT_EQ(caseServices.events(), std::vector<std::string>{c.event});
    const auto lines = JobManagerLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, 20);
    EXPECT_EQ(lines[0].formatted, "Showing folder creation failed dialog from job manager");
  }
}

TEST_F(JobCreationTest, TheFolderCheckShowsNoDialogWhenNotAsked) {
  services.folderLocations[kPrivateCloud] = "/home/u/Orvane Files (Acme)";
  std::string path = "unchanged";
  EXPECT_FALSE(jobs.checkForOVFolderLocation(kPrivateCloud, path, false));
  EXPECT_TRUE(services.events().empty());

  services.folders[kPrivateCloud] = "/home/u/Orvane Files (Acme)";
  EXPECT_TRUE(jobs.checkForOVFolderLocation(kPrivateCloud, path, true));
  EXPECT_EQ(path, "/home/u/Orvane Files (Acme)");
  EXPECT_TRUE(services.events().empty());
}

}  // namespace
