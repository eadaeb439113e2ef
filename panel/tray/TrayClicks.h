// Clicks on the panel's tray notifications, the error-details view of a
// cloud and the panel's web links.
//
// A click on a sync notification shows the cloud's list of item errors in
// the UI applet, or, when it has none, a help page (or the no-network alert
// while the machine is offline). A click on a file-operation notification
// opens the place of the file inside the cloud's sync folder. The links open
// help and storage pages; only web addresses (http and https) are opened.
//
// Threads: holds no state and no lock; any host thread, several at once.
#pragma once

#include <string>

#include "panel/tray/TrayClicksServices.h"

class DisplayData;

class TrayClicks {
 public:
  // `services` is the processor that owns this object; it must outlive it.
  explicit TrayClicks(TrayClicksServices& services) : services(services) {}

  TrayClicks(const TrayClicks&) = delete;
  TrayClicks& operator=(const TrayClicks&) = delete;

  // "TrayNotificationclicked": launches the UI, then the error details of
  // the payload's "//cloudId". False when the payload does not parse (the UI
  // launch has gone out by then).
  bool trayNotificationClicked(const std::string& xmlData);
  // "FilesGlobalErrorNotificationclicked": launches the UI and, unless the
  // container answers "false", shows the panel's tab.
  void globalErrorNotificationClicked();
  // "TrayNotificationClickedForFileOperation": opens the payload's "//path"
  // inside the sync folder of "//cloudId", or the sync folder itself for an
  // empty path. False when the payload does not parse.
  bool fileOperationNotificationClicked(const std::string& xmlData);

  // The cloud's error-details view when it has item errors; otherwise, with
  // the machine online, the help page that fits the cloud's state, and
  // offline the offline tray icon and the no-network alert. True.
  bool openLearnMoreLink(const std::string& cloudId);

  // The three texts of an item error of the engine: `type` and `code` as the
  // engine reports them, `fileIsLocal` whether the error concerns the local
  // copy. Sets what the first matching row of the error table gives and
  // leaves the other outputs as they were.
  static void getErrorStringFromErrCode(const DisplayData& texts, const std::string& type,
                                        const std::string& code, bool fileIsLocal, std::string& title,
                                        std::string& description, std::string& linkText);

  // The web links. Each is true; an address that is not a web address is
  // not opened (and logged).
  // The help page.
  bool openGlobalErrorLearnMoreLink();
  // The product's files web page, through the container.
  bool openLearnMoreLinkOnMaskScreen();
  // The upgrade-storage page (the container's configured address, else the
  // localized one), through the container; reports the click.
  bool openUpgradeStorageLink();
  // The manage-storage page, through the container; reports the click.
  bool openManageStorageLink();

  // The address of the product's files web page opened from the masked
  // panel.
  static constexpr const char* kFilesWebPage = "https://files.orvane.example/";

 private:
  // Opens `url` in the browser, or hands it to the container
  // (`throughContainer`), when it is a web address.
  void openWebAddress(const std::string& url, bool throughContainer);

  TrayClicksServices& services;
};
