#include "panel/menus/PanelMenus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/analytics/AnalyticsEvents.h"
#include "store/cloud/CloudProperties.h"
#include "sync/view/DisplayData.h"
#include "utils/xml/XMLParser2.h"

namespace {

using YarrowUtils::XMLParser2;

constexpr char kPrivateCloud[] = "5F0C2E4A-7B1D-4C3E-9A8F-1D2E3F4A5B6C";

class FakeMenuServices : public PanelMenusServices {
 public:
  FakeMenuServices() {
    display.menuSyncOff = "Sync off";
    display.menuOpenOVFolder = "Open folder";
    display.menuRecentlyChangedFiles = "Recent";
    display.menuPauseSync = "Pause";
    display.menuResumeSync = "Resume";
    display.menuQuotaInfo = "@#<percentage>@#% of @#<totalSpace>@#";
  }
  std::string activeCloudId() override { return active; }
  const DisplayData& displayData() override { return display; }
  std::string syncPreference(const std::string&) override { return preference; }
  bool syncRequestPending(const std::string&) override { return pending; }
  std::string percentageText(double value) override { return std::to_string(static_cast<int>(value)); }
  std::string spaceText(int64_t bytes) override { return std::to_string(bytes) + " B"; }
  void openSyncFolder(const std::string& cloudId, const std::string& path) override {
    actions.push_back("open " + cloudId + " [" + path + "]");
  }
  void pauseSync(const std::string& cloudId) override { actions.push_back("pause " + cloudId); }
  void resumeSync(const std::string& cloudId) override { actions.push_back("resume " + cloudId); }
  void sendIngestEvent(const Analytics::IngestEvent& event) override { events.push_back(event); }

  DisplayData display;
  std::string active = kPublicCloudId;
  std::string preference = "on";
  bool pending = false;
  std::vector<std::string> actions;
  std::vector<Analytics::IngestEvent> events;
};

// The top-level items of `menu`, each "context/enabled/order" ("-" for an
// item without context).
std::vector<std::string> Items(const std::string& menu) {
  XMLParser2 document;
  std::vector<std::string> items;
  if (!document.initWithXMLString(menu)) return {"<not xml>"};
  int count = 0;
  for (void* item : document.getNodeListForXQuery("/menuItemList/menuitem", &count)) {
    std::string context = "-";
    std::string enabled;
    std::string order;
    document.stringValueForXQuery("context", context, item);
    document.stringValueForXQuery("enabled", enabled, item);
    document.stringValueForXQuery("order", order, item);
    items.push_back(context + "/" + enabled + "/" + order);
  }
  return items;
}

TEST(PanelMenusTest, TheItemsFollowTheActiveCloudsViewState) {
  const struct {
    OstrelViewState state;
    const char* cloud;
    bool files;
    const char* status;
    const char* preference;
    bool pending;
    int64_t totalSpace;
    bool emptyReply;
    std::vector<std::string> items;
  } cases[] = {
      {OL_STATE_UNDEFINED, kPublicCloudId, true, "s", "on", false, 10, true, {}},
      {OL_STATE_MIGRATING, kPublicCloudId, true, "s", "on", false, 10, true, {}},
      {OL_STATE_DISABLED, kPublicCloudId, true, "s", "on", false, 10, true, {}},
      {OL_STATE_UNKNOWN, kPublicCloudId, true, "s", "on", false, 10, false, {}},
      {OL_STATE_RESUMING, kPublicCloudId, true, "s", "on", false, 10, false, {}},
      {OL_STATE_SYNC_OFF, kPublicCloudId, true, "s", "on", false, 10, false, {"MenuSyncOff/false/10"}},
      {OL_STATE_NOT_SYNCED, kPublicCloudId, true, "s", "on", false, 10, false, {"MenuOpenOVFolder/true/10"}},
      {OL_STATE_SYNCING,
       kPublicCloudId,
       true,
       "s",
       "on",
       false,
       10,
       false,
       {"MenuOpenOVFolder/true/10", "MenuRecentlyChangedFiles/true/20", "ContextMenuPauseSync/true/25",
        "-/false/30", "-/false/40"}},
      // A private cloud has no quota line; a paused cloud offers resume,
      // disabled while its request awaits the engine.
      {OL_STATE_SYNC_PAUSED,
       kPrivateCloud,
       true,
       "s",
       "paused",
       true,
       10,
       false,
       {"MenuOpenOVFolder/true/10", "MenuRecentlyChangedFiles/true/20", "ContextMenuResumeSync/false/25",
        "-/false/40"}},
      // The public cloud without a quota, preference "off", no recent files.
      {OL_STATE_SYNCED,
       kPublicCloudId,
       false,
       "s",
       "off",
       false,
       0,
       false,
       {"MenuOpenOVFolder/true/10", "ContextMenuResumeSync/true/25", "-/false/40"}},
      // No status text: no pause, quota or status line.
      {OL_STATE_SYNC_ERROR,
       kPublicCloudId,
       true,
       "",
       "on",
       false,
       10,
       false,
       {"MenuOpenOVFolder/true/10", "MenuRecentlyChangedFiles/true/20"}},
  };
  for (const auto& c : cases) {
    FakeMenuServices services;
    services.active = c.cloud;
    services.preference = c.preference;
    services.pending = c.pending;
    CloudDisplayRecord record;
    record.viewState = c.state;
    if (c.files) record.changedFiles = {"a/b.txt"};
    record.statusText = c.status;
    record.totalSpace = c.totalSpace;
    services.display.cloudDisplayMap.set(c.cloud, record);
    PanelMenus menus(services);
    const std::string menu = menus.menuList();
    SCOPED_TRACE(DisplayData::ostrelViewStateStr(c.state) + " " + c.cloud);
    EXPECT_EQ(menu.empty(), c.emptyReply);
    if (!c.emptyReply) {
      EXPECT_EQ(Items(menu), c.items);
    }
  }
}

TEST(PanelMenusTest, NoActiveCloudGivesTheEmptyReply) {
  FakeMenuServices services;
  services.active = "";
  PanelMenus menus(services);
  EXPECT_EQ(menus.menuList(), "");
}

TEST(PanelMenusTest, RecentFilesListTenOfEachKindAndTheQuotaLineIsFilledIn) {
  FakeMenuServices services;
  CloudDisplayRecord record;
  record.viewState = OL_STATE_SYNCED;
  for (int i = 0; i < 12; ++i) record.changedFiles.push_back("dir/changed" + std::to_string(i) + ".txt");
  record.deletedFiles = {"gone1", "x/gone2", "x/y/gone3"};
  record.statusText = "Up to date";
  record.totalSpace = 1000;
  record.usedSpace = 250;
  services.display.cloudDisplayMap.set(kPublicCloudId, record);
  PanelMenus menus(services);
  XMLParser2 document;
  ASSERT_TRUE(document.initWithXMLString(menus.menuList()));

  int count = 0;
  const auto files = document.getNodeListForXQuery(
      "//menuitem[context='MenuRecentlyChangedFiles']/menuItemList/menuitem", &count);
  ASSERT_EQ(count, 13);
  std::vector<std::string> seen;
  for (void* file : files) {
    std::string path, enabled, name, order = "<none>";
    document.stringValueForXQuery("context/recentfile/filePath", path, file);
    document.stringValueForXQuery("enabled", enabled, file);
    document.stringValueForXQuery("displayText", name, file);
    document.stringValueForXQuery("order", order, file);
    EXPECT_EQ(order, "") << path;
    seen.push_back(path + "|" + name + "|" + enabled);
  }
  EXPECT_EQ(seen.front(), "dir/changed0.txt|changed0.txt|true");
  EXPECT_EQ(seen[9], "dir/changed9.txt|changed9.txt|true");
  // A path without "/" shows no name.
  EXPECT_EQ(seen[10], "gone1||false");
  EXPECT_EQ(seen[12], "x/y/gone3|gone3|false");

  std::string quota;
  document.stringValueForXQuery("//menuitem[order='30']/displayText", quota);
  EXPECT_EQ(quota, "25% of 1000 B");
  std::string status;
  document.stringValueForXQuery("//menuitem[order='40']/displayText", status);
  EXPECT_EQ(status, "Up to date");
}

TEST(PanelMenusTest, AClickActsOnTheActiveCloudAndReportsOneEvent) {
  const struct {
    const char* payload;
    const char* action;
    const char* subtype;
  } cases[] = {
      {"<data><context>MenuOpenOVFolder</context></data>", "open C []", "ov-files"},
      {"<data><context>ContextMenuPauseSync</context></data>", "pause C", "pause-file-sync"},
      {"<data><context>ContextMenuResumeSync</context></data>", "resume C", "resume-file-sync"},
      {"<data><context>MenuSyncOff</context></data>", "open C []", "ov-files"},
      {"<data><context><recentfile><filePath>a/b c.txt</filePath></recentfile></context></data>",
       "open C [a/b c.txt]", "ov-files"},
      {"not xml", "open C []", "ov-files"},
  };
  for (const auto& c : cases) {
    FakeMenuServices services;
    services.active = "C";
    PanelMenus menus(services);
    menus.itemClicked(c.payload);
    SCOPED_TRACE(c.payload);
    EXPECT_EQ(services.actions, std::vector<std::string>{c.action});
    ASSERT_EQ(services.events.size(), 1u);
    const Analytics::AttributeList expected = {{"event.workflow", "Settings"},
                                               {"event.subcategory", "Menu"},
                                               {"event.type", "click"},
                                               {"event.subtype", c.subtype}};
    EXPECT_EQ(services.events.front().attributes, expected);
  }
}

}  // namespace
