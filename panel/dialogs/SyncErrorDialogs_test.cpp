#include "panel/dialogs/SyncErrorDialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "panel/core/ProcessorTestSupport.h"
#include "panel/dialogs/SyncErrorDialogsTestSupport_test.h"

class SyncErrorDialogsTestAccess {
 public:
  static std::atomic<bool>& globalErrorShown(TessalyBLMessageProcessor& p) { return p.globalErrorShown; }
};

namespace {

using Strings = std::vector<std::string>;

constexpr char kCloud[] = "cloud-a";

class SyncErrorDialogsTest : public ::testing::Test {
 protected:
  // The UI's answer to a dialog.
  static std::string Answer(const std::string& cloudId, const std::string& errorType, const std::string& type,
                            const std::string& reason = "", const std::string& location = "") {
    return "<xmldata><context><cloudId>" + cloudId + "</cloudId><reason>" + reason + "</reason><errorType>" +
           errorType + "</errorType><name>N</name><location>" + location + "</location></context><type>" +
           type + "</type></xmldata>";
  }

  DialogsUnderTest t;
  SyncErrorDialogs& dialogs = t.dialogs;
  RecordingDialogServices& services = t.services;
};

TEST_F(SyncErrorDialogsTest, EachModalKindSendsItsTextsAndContextOnceAndIsStoredForItsCloud) {
  struct {
    void (SyncErrorDialogs::*show)(const std::string&, const std::string&, const std::string&,
                                   const std::string&);
    const char* errorType;
    const char* header;
    const char* body;
    DialogShownMap DialogsUnderTest::*flags;
  } cases[] = {
      {&SyncErrorDialogs::ShowFolderMissingDialog, "FolderMissing", "Missing Files", "Files was in /p, Files",
       &DialogsUnderTest::folderMissing},
      {&SyncErrorDialogs::ShowFolderCreationFailedDialog, "FolderCreationFailed", "Cannot make Files",
       "Files in /p", &DialogsUnderTest::folderCreationFailed},
      // The restore-failed body names only the location.
      {&SyncErrorDialogs::ShowFolderRestoreFailedDialog, "FolderRestoreFailed", "Cannot restore Files",
       "@#&lt;name&gt;@# into /p", &DialogsUnderTest::folderRestoreFailed},
  };
  for (const auto& c : cases) {
    services.forget();
    (dialogs.*c.show)("Files", "/p", kCloud, "Why");
    (dialogs.*c.show)("Files", "/other", kCloud, "Again");
    const auto sent = services.dialogs();
    ASSERT_EQ(1u, sent.size()) << c.errorType;
    EXPECT_EQ("ShowSyncErrorDialog", sent[0].message);
    EXPECT_EQ(std::string("<?xml version=\"1.0\"?><data><errorType>") + c.errorType + "</errorType><header>" +
                  c.header + "</header><headerText>" + c.body + "</headerText><context><cloudId>" + kCloud +
                  "</cloudId><reason>Why</reason><errorType>" + c.errorType +
                  "</errorType><name>Files</name><location>/p</location></context></data>",
              sent[0].xmlData);
    EXPECT_TRUE(t.shown(t.*c.flags, kCloud));
    // The last modal dialog of the cloud, of any kind, is the one kept.
    EXPECT_EQ(std::string(c.errorType) + "|Why|Files|/p", t.pendingFor(kCloud));
  }
  // Another cloud is a dialog of its own.
  dialogs.ShowFolderMissingDialog("Files", "/p", "cloud-b", "Why");
  EXPECT_EQ(2u, services.dialogs().size());
}

TEST_F(SyncErrorDialogsTest, TheCleanUpDialogNamesTheOldFolderAndKeepsNothing) {
  dialogs.showCleanUpFailedDialogAfterMove("/old/Files");
  dialogs.showCleanUpFailedDialogAfterMove("/old/Files");
  const auto sent = services.dialogs();
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ(
      "<?xml version=\"1.0\"?><data><errorType>CleanUpFailed</errorType><header>Left "
      "@#&lt;name&gt;@#</header>"
      "<headerText>Delete /old/Files</headerText><context><location>/old/Files</location></context></data>",
      sent[0].xmlData);
  EXPECT_EQ("<none>", t.pendingFor(""));
}

// Each answer acts on the dialog the panel stored, whatever the answer's own
// context says: its reason, name and location are the UI's and are ignored.
TEST_F(SyncErrorDialogsTest, AnAnswerCarriesOutTheStoredDialogAndClearsIt) {
  struct {
    const char* kind;  // "missing", "creation", "restore"
    const char* reason;
    const char* answer;
    Strings calls;
  } cases[] = {
      {"missing",
       "LocalFolderMissing",
       "restore",
       {"errorHandler cloud-a|LocalFolderMissing|FolderMissing|restore|Files|/stored"}},
      {"missing", "LocalFolderMissing", "retry", {}},
      {"creation",
       "JobCreationFailure",
       "retry",
       {"errorHandler cloud-a|JobCreationFailure|FolderCreationFailed|retry|Files|/stored"}},
      {"creation",
       "MoveFailure",
       "retry",
       {"move cloud-a /stored",
        "sync ChangeFolderLocationInPrefUI <?xml "
        "version=\"1.0\"?><data><folderLocation>/stored</folderLocation>"
        "</data>"}},
      {"creation",
       "MoveFailure",
       "restore",
       {"showScrim", "moveHelper cloud-a /home/u all",
        "sync ChangeFolderLocationInPrefUI <?xml "
        "version=\"1.0\"?><data><folderLocation>/home/u</folderLocation>"
        "</data>",
        "hideScrim"}},
      {"restore", "MoveFailure", "recommence", {}},
      {"restore",
       "RestoreFailureForFolderCreation",
       "retry",
       {"errorHandler cloud-a|RestoreFailureForFolderCreation|FolderRestoreFailed|retry|Files|/stored"}},
      {"creation", "AccessDeniedFailure", "turnSyncOff", {"turnSyncOff cloud-a"}},
  };
  for (const auto& c : cases) {
    const std::string kind = c.kind;
    std::string errorType = "FolderMissing";
    DialogShownMap* flags = &t.folderMissing;
    if (kind == "creation") {
      dialogs.ShowFolderCreationFailedDialog("Files", "/stored", kCloud, c.reason);
      errorType = "FolderCreationFailed";
      flags = &t.folderCreationFailed;
    } else if (kind == "restore") {
      dialogs.ShowFolderRestoreFailedDialog("Files", "/stored", kCloud, c.reason);
      errorType = "FolderRestoreFailed";
      flags = &t.folderRestoreFailed;
    } else {
      dialogs.ShowFolderMissingDialog("Files", "/stored", kCloud, c.reason);
    }
    services.forget();
    EXPECT_TRUE(dialogs.SyncErrorDialogResponse(Answer(kCloud, errorType, c.answer, "MoveFailure", "/etc")))
        << kind << " " << c.answer;
    EXPECT_EQ(c.calls, services.calls()) << kind << " " << c.reason << " " << c.answer;
    EXPECT_FALSE(t.shown(*flags, kCloud)) << kind << " " << c.answer;
    EXPECT_EQ("<none>", t.pendingFor(kCloud)) << kind << " " << c.answer;
  }
}

TEST_F(SyncErrorDialogsTest, AnAnswerThatMatchesNoPendingDialogChangesNothing) {
  dialogs.ShowFolderCreationFailedDialog("Files", "/stored", kCloud, "MoveFailure");
  services.forget();
  const std::string answers[] = {
      Answer("cloud-b", "FolderCreationFailed", "retry", "MoveFailure", "/etc"),  // no dialog for cloud-b
      Answer(kCloud, "FolderMissing", "turnSyncOff"),                             // another kind is pending
      Answer(kCloud, "CleanUpFailed", "retry", "MoveFailure", "/etc"),            // never stored
      Answer("", "FolderCreationFailed", "turnSyncOff"),
      "<xmldata><type>restore</type></xmldata>",
      "not xml <",
  };
  for (const std::string& answer : answers) {
    EXPECT_FALSE(dialogs.SyncErrorDialogResponse(answer)) << answer;
  }
  EXPECT_TRUE(services.calls().empty());
  EXPECT_TRUE(t.shown(t.folderCreationFailed, kCloud));
  EXPECT_EQ("FolderCreationFailed|MoveFailure|Files|/stored", t.pendingFor(kCloud));

  // "Ok" leaves the dialog marked: the same dialog is not shown again.
  EXPECT_TRUE(dialogs.SyncErrorDialogResponse(Answer(kCloud, "FolderCreationFailed", "Ok")));
  EXPECT_TRUE(t.shown(t.folderCreationFailed, kCloud));
  dialogs.ShowFolderCreationFailedDialog("Files", "/stored", kCloud, "MoveFailure");
  EXPECT_TRUE(services.dialogs().empty());
  // The same answer twice acts once.
  EXPECT_TRUE(dialogs.SyncErrorDialogResponse(Answer(kCloud, "FolderCreationFailed", "turnSyncOff")));
  EXPECT_FALSE(dialogs.SyncErrorDialogResponse(Answer(kCloud, "FolderCreationFailed", "turnSyncOff")));
  EXPECT_EQ(Strings{"turnSyncOff cloud-a"}, services.calls());
}

TEST_F(SyncErrorDialogsTest, AFailedRestoreOffersTheHomeFolderAndItsRetryRestoresThereAgain) {
  services.moveSucceeds = false;
  dialogs.ShowFolderCreationFailedDialog("Files", "/target", kCloud, "MoveFailure");
  services.forget();
  ASSERT_TRUE(dialogs.SyncErrorDialogResponse(Answer(kCloud, "FolderCreationFailed", "restore")));
  EXPECT_EQ((Strings{"showScrim", "moveHelper cloud-a /home/u all", "hideScrim"}), services.calls());
  ASSERT_EQ(1u, services.dialogs().size());
  EXPECT_EQ("FolderRestoreFailed|MoveFailure|Files|/home/u", t.pendingFor(kCloud));

  services.forget();
  services.moveSucceeds = true;
  ASSERT_TRUE(dialogs.SyncErrorDialogResponse(Answer(kCloud, "FolderRestoreFailed", "retry")));
  EXPECT_EQ((Strings{"showScrim", "moveHelper cloud-a /home/u all",
                     "sync ChangeFolderLocationInPrefUI <?xml version=\"1.0\"?><data><folderLocation>/home/u"
                     "</folderLocation></data>",
                     "hideScrim"}),
            services.calls());
  EXPECT_TRUE(services.dialogs().empty());

  // Without a home folder nothing is moved.
  services.home.clear();
  services.forget();
  EXPECT_FALSE(dialogs.handleRestoreOnMoveError(kCloud, false, true));
  EXPECT_TRUE(services.calls().empty());
}

TEST_F(SyncErrorDialogsTest, TheGlobalErrorScreenIsMarkedSentReportedAndNotified) {
  dialogs.showGlobalErrorScreen();
  EXPECT_TRUE(t.globalErrorShown);
  EXPECT_EQ((Strings{"toUI ShowGlobalErrorScreen async <?xml version=\"1.0\"?><message><data>Initialization "
                     "Error</data></message>",
                     "event VOVC_FILES_GLOBAL_ERROR_SCREEN",
                     "tray 2 Files could not start FilesGlobalErrorNotificationclicked"}),
            services.calls());
}

// The sign-in work that cannot load the user shows the global error screen,
// and the next start of the UI shows it again.
TEST_F(ProcessorTest, ASignInWithoutAUserShowsTheGlobalErrorScreenAgainAtTheNextUIStart) {
  const char* profiles[] = {"", "<profileData><Email>a@b.c</Email><UserID></UserID></profileData>"};
  for (const char* profile : profiles) {
    SyncErrorDialogsTestAccess::globalErrorShown(*processor) = false;
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript([profile](const MessageObject& message) {
      if (message.message == "GetUserProfileXml") return FakeHost::Reply{profile};
      if (message.message == "GetValue") return FakeHost::Reply{"1"};
      return FakeHost::Reply{""};
    });
    processor->performTaskAfterSignInComplete();
    EXPECT_TRUE(SyncErrorDialogsTestAccess::globalErrorShown(*processor)) << profile;
    EXPECT_FALSE(processor->isSignInTasksDone()) << profile;
    EXPECT_EQ(1u, sentNamed("ShowTrayNotification").size()) << profile;
    EXPECT_EQ("FilesGlobalErrorNotificationclicked",
              XmlQuery(sentNamed("ShowTrayNotification").at(0).xmlData, "//onActionMessage"));

    FakeHost::Get().Reset();
    ASSERT_EQ("Success", deliverMessage("Init", "<data><uiInstanceID>UI-1</uiInstanceID></data>"));
    EXPECT_EQ(1u, sentNamed("ShowGlobalErrorScreen").size()) << profile;
    ASSERT_EQ("Success", deliverMessage("OnUIQuit", "UI-1"));
  }
}

}  // namespace
