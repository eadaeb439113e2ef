// The handlers of the install and update screens of the engine's package and
// the processor's operations of that concern, served by the sync-package
// screens (syncpackage/SyncPackageScreens.h).
#include "panel/core/TessalyBLMessageProcessor.h"

// The default-constructed output answers the host with an empty string, so it learns nothing about
// the outcome.
AppletMessageOutput TessalyBLMessageProcessor::InitSyncWorkflow(const MessageObject& /*message*/) {
  syncPackageScreens.initSyncWorkflow();
  return AppletMessageOutput();
}

// The bool chooses between two fixed replies; a payload that parses but carries no event type is
// still answered "Success".
AppletMessageOutput TessalyBLMessageProcessor::FinalizeSyncWorkflow(const MessageObject& message) {
  return syncPackageScreens.finalizeSyncWorkflow(message.xmlData)
             ? AppletMessageOutput::Constant("Success")
             : AppletMessageOutput::Constant("Undefined");
}

// The parameter stays unnamed on purpose of use: the payload can carry proxy credentials, and
// nothing here can hand them on.
AppletMessageOutput TessalyBLMessageProcessor::ShowProxyDialog(const std::string& /*xmlData*/) {
  syncPackageScreens.showProxyDialog();
  return AppletMessageOutput();
}

AppletMessageOutput TessalyBLMessageProcessor::OnRetryUpdateButtonClick(const std::string& /*xmlData*/) {
  syncPackageScreens.onRetryUpdateButtonClick();
  return AppletMessageOutput();
}

// "Success" only says that the click was taken: the same reply goes out when no cloud is active
// and no folder opens.
AppletMessageOutput TessalyBLMessageProcessor::OnOpenFolderButtonClick(const std::string& /*xmlData*/) {
  syncPackageScreens.onOpenFolderButtonClick();
  return AppletMessageOutput::Constant("Success");
}

// The reply does not depend on whether the link was a web address and was opened.
AppletMessageOutput TessalyBLMessageProcessor::OnLearnMoreLinkClick(const std::string& /*xmlData*/) {
  syncPackageScreens.onLearnMoreLinkClick();
  return AppletMessageOutput::Constant("Success");
}

// Has to run before the first "FinalizeSyncWorkflow": with an empty map every event type counts as
// unknown and is answered "Undefined".
void TessalyBLMessageProcessor::initializeSyncPackageStateMapper() {
  syncPackageScreens.initializeSyncPackageStateMapper();
}

void TessalyBLMessageProcessor::updateUIStateForSyncPackageInstallUpdate() {
  syncPackageScreens.updateUIStateForSyncPackageInstallUpdate();
}

void TessalyBLMessageProcessor::sendAnalytics(const std::string& eventCode,
                                              const std::map<std::string, std::string>& attributes) {
  syncPackageScreens.sendAnalytics(eventCode, attributes);
}
