#include "panel/tray/TrayClicks.h"

#include <map>
#include <string>
#include <vector>

#include "applet/records/AlertData.h"
#include "applet/records/AlertWithListData.h"
#include "applet/records/NotificationIconData.h"
#include "panel/core/NoNetworkAlert.h"
#include "panel/core/PanelLog.h"
#include "panel/core/WebAddress.h"
#include "sync/view/DisplayData.h"
#include "utils/strings/TextOperations.h"
#include "utils/xml/XMLParser2.h"

namespace {

using YarrowUtils::XMLParser2;

// How a row of the error table sets the link text.
enum class Link {
  kByLocality,    // view-in-folder for a local file, else learn-more
  kOutOfStorage,  // the out-of-storage link
  kViewInFolder,  // view-in-folder whatever the locality
};

// One row of the error table: the code or the type it matches (one of
// `values`), the texts it sets (a null description leaves it as it was;
// a null title as well) and its link.
struct ErrorRow {
  bool matchesType;
  std::vector<const char*> values;
  std::string DisplayData::*title;
  std::string DisplayData::*description;
  Link link;
};

// The rows after the first (an empty code), tried in this order; the first
// match wins. The engine writes the clock-skew code with a trailing blank;
// the code without it matches the same row.
const std::vector<ErrorRow>& ErrorTable() {
  static const std::vector<ErrorRow> rows = {
      {false, {"file_locked"}, &DisplayData::fileErrZubErrCodeFileLocked, nullptr, Link::kByLocality},
      {false, {"bad_file_name"}, &DisplayData::fileErrZubErrCodeBadFileName, nullptr, Link::kByLocality},
      {false, {"bad_folder_name"}, &DisplayData::fileErrZubErrCodeBadFolderName, nullptr, Link::kByLocality},
      {false, {"infected_asset"}, &DisplayData::fileErrZubErrCodeInfectedAsset, nullptr, Link::kByLocality},
      {false, {"asset_too_large"}, &DisplayData::fileErrZubErrCodeAssetTooLarge, nullptr, Link::kByLocality},
      {false, {"too_many_files"}, &DisplayData::fileErrZubErrCodeTooManyFiles, nullptr, Link::kByLocality},
      {false,
       {"too_many_files_in_folder"},
       &DisplayData::fileErrZubErrCodeTooManyFilesInFolder,
       nullptr,
       Link::kByLocality},
      {false,
       {"mount_is_over_quota"},
       &DisplayData::fileErrZubErrCodeMountIsOverQuota,
       nullptr,
       Link::kByLocality},
      {false,
       {"time_too_skewed ", "time_too_skewed"},
       &DisplayData::fileErrZubErrCodeTimeTooSkewed,
       nullptr,
       Link::kByLocality},
      {false, {"bad_file_path"}, &DisplayData::fileErrZubErrCodeBadFilePath, nullptr, Link::kByLocality},
      {false,
       {"rename_local_folder"},
       &DisplayData::fileErrZubErrCodeRenameLocalFolder,
       nullptr,
       Link::kByLocality},
      {false,
       {"folder_not_writable"},
       &DisplayData::fileErrZubErrCodeFolderNotWritable,
       nullptr,
       Link::kByLocality},
      {false, {"name_in_use"}, &DisplayData::fileErrZubErrCodeNameInuse, nullptr, Link::kByLocality},
      {false,
       {"encryption_key_not_accessible"},
       &DisplayData::fileErrZubErrCodeEncryptionKeyNotAccessible,
       nullptr,
       Link::kByLocality},
      {false,
       {"read_only_share"},
       &DisplayData::fileErrZubErrCodeReadOnlyShareNotWritable,
       nullptr,
       Link::kByLocality},
      {false,
       {"out_of_local_disk_space"},
       &DisplayData::errHardDriveFull,
       &DisplayData::errHardDriveFullResolution,
       Link::kByLocality},
      {true,
       {"memory_full"},
       &DisplayData::errHardDriveFull,
       &DisplayData::errHardDriveFullResolution,
       Link::kByLocality},
      {true,
       {"disk_full"},
       &DisplayData::errOutOfStorage,
       &DisplayData::errOutOfStorageResolution,
       Link::kOutOfStorage},
      {false,
       {"move_failed", "user_blacklisted", "client_id_not_whitelisted", "invalid_tree_node",
        "need_re_analyse", "archiving_failed", "file_not_found", "journal_too_large", "invalid_asset"},
       &DisplayData::fileErrGeneric,
       nullptr,
       Link::kByLocality},
      {true,
       {"temp_server_err", "server_err", "bad_server_err", "bad_server_ver", "bad_server"},
       &DisplayData::fileErrServerError,
       nullptr,
       Link::kByLocality},
      {true,
       {"access_denied"},
       &DisplayData::fileErrAccessDenied,
       &DisplayData::fileErrAccessDeniedResolution,
       Link::kByLocality},
      {true, {"local_err"}, &DisplayData::fileErrGeneric, nullptr, Link::kByLocality},
  };
  return rows;
}

bool Matches(const ErrorRow& row, const std::string& type, const std::string& code) {
  const std::string& value = row.matchesType ? type : code;
  for (const char* candidate : row.values) {
    if (value == candidate) return true;
  }
  return false;
}

// The part of `path` after its last "/" ("" without one), every ":" shown
// as "/".
std::string DisplayNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  StringUtils::Replace(name, ":", "/");
  return name;
}

// The folder that holds `path`: the path cut before its last "/", or the
// whole path when that "/" is its first character or it has none.
std::string ContainingFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return path;
  return path.substr(0, slash);
}

// One entry of the error-details view for the stored error text `error`.
AlertWithListData::MessageDetails ErrorEntry(const DisplayData& texts, const std::string& error) {
  XMLParser2 document;
  void* root = nullptr;
  std::map<std::string, std::string> attributes;
  if (document.initWithXMLString(error) && document.getRootNode(root)) {
    attributes = document.getAttrsMapOfNode(root);
  }
  const std::string& path = attributes["path"];
  AlertWithListData::MessageDetails entry;
  if (path.empty()) {
    // A cloud-wide error carries its own texts.
    entry.heading = attributes["title"];
    entry.subHeading = attributes["description"];
    entry.linkText = attributes["linkText"];
  } else {
    TrayClicks::getErrorStringFromErrCode(texts, attributes["type"], attributes["code"],
                                          attributes["isfilelocal"] == "true", entry.heading,
                                          entry.subHeading, entry.linkText);
    StringUtils::Replace(entry.heading, "@#<fileName>@#", DisplayNameOf(path));
    StringUtils::Replace(entry.heading, "@#<folderName>@#", DisplayNameOf(ContainingFolderOf(path)));
  }
  entry.context = error;
  entry.onActionMessage = "ErrorItemClicked";
  entry.icon = AlertWithListData::kTextIconNone;
  return entry;
}

}  // namespace

void TrayClicks::getErrorStringFromErrCode(const DisplayData& texts, const std::string& type,
                                           const std::string& code, bool fileIsLocal, std::string& title,
                                           std::string& description, std::string& linkText) {
  const std::string& byLocality = fileIsLocal ? texts.fileErrLinkViewInFolder : texts.learnMoreLinkText;
  if (code.empty()) {
    linkText = byLocality;
    return;
  }
  for (const ErrorRow& row : ErrorTable()) {
    if (!Matches(row, type, code)) continue;
    title = texts.*row.title;
    if (row.description != nullptr) description = texts.*row.description;
    switch (row.link) {
      case Link::kByLocality:
        linkText = byLocality;
        break;
      case Link::kOutOfStorage:
        linkText = texts.errOutOfStorageLink;
        break;
      case Link::kViewInFolder:
        linkText = texts.fileErrLinkViewInFolder;
        break;
    }
    return;
  }
  title = texts.fileErrGeneric;
  linkText = texts.fileErrLinkViewInFolder;
}

bool TrayClicks::trayNotificationClicked(const std::string& xmlData) {
  services.launchUIIfNotRunning(false);
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return false;
  std::string cloudId;
  document.stringValueForXQuery("//cloudId", cloudId);
  openLearnMoreLink(cloudId);
  return true;
}

void TrayClicks::globalErrorNotificationClicked() {
  if (services.launchUIIfNotRunning(true) != "false") services.showTab();
}

bool TrayClicks::fileOperationNotificationClicked(const std::string& xmlData) {
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return false;
  std::string cloudId;
  std::string path;
  document.stringValueForXQuery("//cloudId", cloudId);
  document.stringValueForXQuery("//path", path);
  PanelLog::kProcessor.detail(
      "Recieved TrayNotificationClickedForFileOperation response with cloudId : %s and path : %s",
      cloudId.c_str(), path.c_str());
  if (path.empty()) {
    services.openSyncFolder(cloudId);
  } else {
    services.openPathInSyncFolder(cloudId, path);
  }
  return true;
}

bool TrayClicks::openLearnMoreLink(const std::string& cloudId) {
  const DisplayData& texts = services.displayData();
  const std::vector<std::string> errors = services.cloudErrors(cloudId);
  if (!errors.empty()) {
    AlertWithListData view;
    view.heading = texts.errorListHeading;
    view.subHeading = texts.errorListSubHeading;
    view.iconType = AlertWithListData::kIconFilesError;
    for (const std::string& error : errors) {
      AlertWithListData::MessageDetails entry = ErrorEntry(texts, error);
      view.addMessageDetails(entry);
    }
    view.type = AlertWithListData::kAlertFloat;
    view.linkText = texts.getHelpText;
    view.onActionMessage = "GetHelpClicked";
    view.okText = texts.errorListButtonText;
    services.sendErrorDetailsToUI(view.toXmlString());
    return true;
  }
  if (services.isOnline()) {
    const std::string* page = &texts.learnMoreWebPage;
    if (texts.cloudDisplayMap.get(cloudId).kestrunState == KestrunStateOffline) {
      page = services.noNetworkScrimShown() ? &texts.learnMoreOfflineWebPage : &texts.learnMoreOutageWebPage;
    }
    openWebAddress(*page, false);
    return true;
  }
  NotificationIconData icon;
  icon.iconType = NotificationIconData::kIconOffline;
  services.changeNotificationIcon(icon);
  AlertData alert = PanelAlerts::NoNetworkScrim("NoInternetScrimClick");
  services.showAlert(alert);
  return true;
}

bool TrayClicks::openGlobalErrorLearnMoreLink() {
  openWebAddress(services.displayData().learnMoreWebPage, false);
  return true;
}

bool TrayClicks::openLearnMoreLinkOnMaskScreen() {
  openWebAddress(kFilesWebPage, true);
  return true;
}

bool TrayClicks::openUpgradeStorageLink() {
  std::string url = services.configuredUpgradeStorageUrl();
  if (url.empty()) url = services.displayData().upgradeStorageLink;
  openWebAddress(url, true);
  services.sendAnalyticsEvent("VOVC_FILES_UPGRADE_STORAGE_CLICKED");
  return true;
}

bool TrayClicks::openManageStorageLink() {
  openWebAddress(services.displayData().manageStorageLink, true);
  services.sendAnalyticsEvent("VOVC_FILES_MANAGE_STORAGE_CLICKED");
  return true;
}

void TrayClicks::openWebAddress(const std::string& url, bool throughContainer) {
  if (!PanelLinks::IsWebAddress(url)) {
    // The address itself is not logged: it may carry the user's tokens.
    PanelLog::kProcessor.warning("Not opening a link that is not a web address");
    return;
  }
  if (throughContainer) {
    services.launchJumpUrl(url);
  } else {
    services.openUrl(url);
  }
}
