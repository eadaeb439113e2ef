#include "panel/menus/PanelMenus.h"

#include <cstdint>
#include <list>
#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "store/cloud/CloudProperties.h"
#include "sync/view/DisplayData.h"
#include "utils/strings/TextOperations.h"
#include "utils/xml/XMLParser2.h"

namespace {

using YarrowUtils::XMLParser2;

// View states without any menu, and the two groups of states that show the
// open-folder item and the items about the cloud's files and sync.
constexpr int32_t kNoMenuStates = OL_STATE_UNDEFINED | OL_STATE_MIGRATING | OL_STATE_DISABLED;
constexpr int32_t kOpenFolderStates =
    OL_STATE_NOT_SYNCED | OL_STATE_SYNCED | OL_STATE_SYNCING | OL_STATE_SYNC_PAUSED | OL_STATE_SYNC_ERROR;
constexpr int32_t kSyncStates =
    OL_STATE_SYNCED | OL_STATE_SYNCING | OL_STATE_SYNC_PAUSED | OL_STATE_SYNC_ERROR;

// Appends one "menuitem" to `list`: its context (none for an information
// line, `context` null), enabled flag, text and order; the new item.
void* AppendItem(XMLParser2& document, void* list, const char* context, bool enabled, const std::string& text,
                 const std::string& order) {
  void* item = nullptr;
  document.addChildToNode("menuitem", "", list, item);
  if (context != nullptr) document.addChildToNode("context", context, item);
  document.addChildToNode("enabled", enabled ? "true" : "false", item);
  document.addChildToNode("displayText", text, item);
  document.addChildToNode("order", order, item);
  return item;
}

// The part of `path` after its last "/"; "" for a path without one.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

// Appends up to the first kMaxRecentFilesPerKind paths of `paths` to the
// nested list, each a "recentfile" item.
void AppendRecentFiles(XMLParser2& document, void* list, const std::list<std::string>& paths, bool enabled) {
  int count = 0;
  for (const std::string& path : paths) {
    if (count++ == PanelMenus::kMaxRecentFilesPerKind) break;
    void* item = nullptr;
    document.addChildToNode("menuitem", "", list, item);
    void* context = nullptr;
    document.addChildToNode("context", "", item, context);
    void* recentFile = nullptr;
    document.addChildToNode("recentfile", "", context, recentFile);
    document.addChildToNode("filePath", path, recentFile);
    document.addChildToNode("enabled", enabled ? "true" : "false", item);
    document.addChildToNode("displayText", FileNameOf(path), item);
    document.addChildToNode("order", "", item);
  }
}

}  // namespace

std::string PanelMenus::menuList() {
  const std::string cloudId = services.activeCloudId();
  const DisplayData& display = services.displayData();
  const CloudDisplayRecord record = display.cloudDisplayMap.get(cloudId);
  const int32_t state = record.viewState;
  if ((state & kNoMenuStates) != 0) return "";

  XMLParser2 document;
  void* list = nullptr;
  if (!document.initWithXMLString("<menuItemList/>") || !document.getRootNode(list)) return "";

  if (state == OL_STATE_SYNC_OFF) AppendItem(document, list, "MenuSyncOff", false, display.menuSyncOff, "10");
  if ((state & kOpenFolderStates) != 0) {
    AppendItem(document, list, "MenuOpenOVFolder", true, display.menuOpenOVFolder, "10");
  }
  const bool hasRecentFiles = !record.changedFiles.empty() || !record.deletedFiles.empty();
  if (hasRecentFiles && (state & kSyncStates) != 0) {
    void* item =
        AppendItem(document, list, "MenuRecentlyChangedFiles", true, display.menuRecentlyChangedFiles, "20");
    void* files = nullptr;
    document.addChildToNode("menuItemList", "", item, files);
    AppendRecentFiles(document, files, record.changedFiles, true);
    AppendRecentFiles(document, files, record.deletedFiles, false);
  }
  if (!record.statusText.empty() && (state & kSyncStates) != 0) {
    const bool syncOn = services.syncPreference(cloudId) == "on";
    AppendItem(document, list, syncOn ? "ContextMenuPauseSync" : "ContextMenuResumeSync",
               !services.syncRequestPending(cloudId), syncOn ? display.menuPauseSync : display.menuResumeSync,
               "25");
    if (services.activeCloudId() == kPublicCloudId && record.totalSpace > 0) {
      std::string quota = display.menuQuotaInfo;
      StringUtils::Replace(quota, "@#<percentage>@#",
                           services.percentageText(display.percentageUsed(cloudId)));
      StringUtils::Replace(quota, "@#<totalSpace>@#", services.spaceText(record.totalSpace));
      AppendItem(document, list, nullptr, false, quota, "30");
    }
    AppendItem(document, list, nullptr, false, record.statusText, "40");
  }
  std::string menu;
  document.getXMLString(menu);
  return menu;
}

void PanelMenus::itemClicked(const std::string& xmlData) {
  XMLParser2 document;
  const bool parsed = document.initWithXMLString(xmlData);
  std::string context;
  if (parsed) document.stringValueForXQuery("//context", context);
  const std::string cloudId = services.activeCloudId();

  Analytics::IngestEvent event;
  event.addEventAttribute("event.workflow", "Settings");
  event.addEventAttribute("event.subcategory", "Menu");
  event.addEventAttribute("event.type", "click");
  if (context == "MenuOpenOVFolder") {
    event.addEventAttribute("event.subtype", "ov-files");
    services.openSyncFolder(cloudId, "");
  } else if (context == "ContextMenuPauseSync") {
    event.addEventAttribute("event.subtype", "pause-file-sync");
    services.pauseSync(cloudId);
  } else if (context == "ContextMenuResumeSync") {
    event.addEventAttribute("event.subtype", "resume-file-sync");
    services.resumeSync(cloudId);
  } else {
    // A recent file, or any other item: the file's place inside the sync
    // folder, or the sync folder itself.
    event.addEventAttribute("event.subtype", "ov-files");
    std::string path;
    if (parsed) document.stringValueForXQuery("//context/recentfile/filePath", path);
    services.openSyncFolder(cloudId, path);
  }
  services.sendIngestEvent(event);
}
