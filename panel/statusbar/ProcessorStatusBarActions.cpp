// The handlers of the status bar's pause and resume, the no-internet scrim,
// the sync-folder move dialogs and the preferences window's metadata,
// served by the status-bar actions (statusbar/StatusBarActions.h).
#include "panel/core/TessalyBLMessageProcessor.h"

// The text reports that the request was taken, not its effect: resumeFromStatusBar returns
// nothing, so the reply is "Success" with no job to resume or a frozen panel too.
AppletMessageOutput TessalyBLMessageProcessor::StatusBarResumeSync(const std::string& /*xmlData*/) {
  statusBarActions.resumeFromStatusBar();
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::StatusBarPauseSync(const std::string& /*xmlData*/) {
  statusBarActions.pauseFromStatusBar();
  return AppletMessageOutput::Constant("Success");
}

// Returns a plain bool for use inside the processor, not an applet reply. False has two meanings,
// online and not operational, so a caller cannot take it as proof of a connection.
bool TessalyBLMessageProcessor::showNoInternetScrimIfOffline() {
  return statusBarActions.showNoInternetScrimIfOffline();
}

// "Success" means that the check ran, even when it found the machine offline and showed the alert
// again. "Failure" is the answer of a panel that is not operational.
AppletMessageOutput TessalyBLMessageProcessor::NoInternetScrimClick(const std::string& /*xmlData*/) {
  return statusBarActions.noInternetScrimClicked() ? AppletMessageOutput::Constant("Success")
                                                   : AppletMessageOutput::Constant("Failure");
}

// kRefused leaves the switch for the shared "Failure" below, while the same-path case has its own
// text so that the caller can tell it from a bad path.
AppletMessageOutput TessalyBLMessageProcessor::ShowFileOpenDialog_Response(const std::string& xmlData) {
  switch (statusBarActions.fileOpenDialogResponse(xmlData)) {
    case StatusBarActions::FolderChoice::kDialogShown:
      return AppletMessageOutput::Constant("Success");
    case StatusBarActions::FolderChoice::kSamePath:
      return AppletMessageOutput::Constant("Fail: new path is same as old path");
    case StatusBarActions::FolderChoice::kRefused:
      break;
  }
  return AppletMessageOutput::Constant("Failure");
}

AppletMessageOutput TessalyBLMessageProcessor::NetworkDriveErrorDialogClicked(const std::string& xmlData) {
  statusBarActions.networkDriveDialogAccepted(xmlData);
  return AppletMessageOutput::Constant("Success");
}

// A move that starts but does not succeed still answers "Success" here. "Failure" means that no
// dialog was kept or that its folder is gone.
AppletMessageOutput TessalyBLMessageProcessor::MoveSyncFolderClicked(const std::string& /*xmlData*/) {
  return statusBarActions.moveDialogAccepted() ? AppletMessageOutput::Constant("Success")
                                               : AppletMessageOutput::Constant("Failure");
}

AppletMessageOutput TessalyBLMessageProcessor::MoveSyncFolderClickedCancel(const std::string& /*xmlData*/) {
  statusBarActions.moveDialogCancelled();
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::NetworkDriveErrorDialogClickedCancel(
    const std::string& xmlData) {
  return MoveSyncFolderClickedCancel(xmlData);
}

// This text is built at run time, so it goes through the string constructor instead of Constant,
// which the other handlers give literals. An empty text is a regular answer and stands for a
// hidden panel.
AppletMessageOutput TessalyBLMessageProcessor::GetPreferencesMetadata(const std::string& /*xmlData*/) {
  return AppletMessageOutput(statusBarActions.preferencesMetadata());
}
