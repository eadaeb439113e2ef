// The panel's menu in the container: the items it lists for the active cloud
// ("GetMenuList") and what a click on one of them does
// ("ContainerMenuItemClicked").
//
// The menu always describes the active cloud: by its view state it offers
// the sync-off line, or the open-folder item, the recent files, pause or
// resume, the quota line and the status line. A click opens the sync folder
// or the place of one recent file inside it, or pauses or resumes sync, and
// always sends one ingest analytics event.
//
// Threads: holds no state and no lock; any host thread, several at once.
// What it reads it takes from the services as copies.
#pragma once

#include <string>

#include "panel/menus/PanelMenusServices.h"

class PanelMenus {
 public:
  // `services` is the processor that owns the menu; it must outlive it.
  explicit PanelMenus(PanelMenusServices& services) : services(services) {}

  PanelMenus(const PanelMenus&) = delete;
  PanelMenus& operator=(const PanelMenus&) = delete;

  // The serialised "menuItemList" document for the active cloud, or "" when
  // its view state is undefined, migrating or disabled (also for no active
  // cloud, whose record reads undefined).
  std::string menuList();

  // Acts on the clicked item whose "context" element `xmlData` carries.
  // A payload that does not parse reads as an empty context, which opens
  // the sync folder like any unknown context.
  void itemClicked(const std::string& xmlData);

  // The most recent files of each kind the menu lists.
  static constexpr int kMaxRecentFilesPerKind = 10;

 private:
  PanelMenusServices& services;
};
