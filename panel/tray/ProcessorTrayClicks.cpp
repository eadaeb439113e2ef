// The handlers of the clicks on the panel's tray notifications and the
// processor's error-details and link operations, served by the tray clicks
// (tray/TrayClicks.h).
#include "panel/core/TessalyBLMessageProcessor.h"

AppletMessageOutput TessalyBLMessageProcessor::TrayNotificationclicked(const std::string& xmlData) {
  return trayClicks.trayNotificationClicked(xmlData) ? AppletMessageOutput::Constant("Success")
                                                     : AppletMessageOutput::Constant("Failure");
}

AppletMessageOutput TessalyBLMessageProcessor::TrayNotificationClickedForFileOperation(
    const std::string& xmlData) {
  return trayClicks.fileOperationNotificationClicked(xmlData) ? AppletMessageOutput::Constant("Success")
                                                              : AppletMessageOutput::Constant("Failure");
}

AppletMessageOutput TessalyBLMessageProcessor::FilesGlobalErrorNotificationclicked(
    const std::string& /*xmlData*/) {
  trayClicks.globalErrorNotificationClicked();
  return AppletMessageOutput::Constant("Success");
}

bool TessalyBLMessageProcessor::openLearnMoreLink(const std::string& cloudId) {
  return trayClicks.openLearnMoreLink(cloudId);
}

void TessalyBLMessageProcessor::getErrorStringFromErrCode(const std::string& type, const std::string& code,
                                                          bool fileIsLocal, std::string& title,
                                                          std::string& description, std::string& linkText) {
  TrayClicks::getErrorStringFromErrCode(displayData, type, code, fileIsLocal, title, description, linkText);
}

bool TessalyBLMessageProcessor::openGlobalErrorLearnMoreLink() {
  return trayClicks.openGlobalErrorLearnMoreLink();
}

bool TessalyBLMessageProcessor::openLearnMoreLinkOnMaskScreen() {
  return trayClicks.openLearnMoreLinkOnMaskScreen();
}

bool TessalyBLMessageProcessor::openUpgradeStorageLink() { return trayClicks.openUpgradeStorageLink(); }

bool TessalyBLMessageProcessor::openManageStorageLink() { return trayClicks.openManageStorageLink(); }
