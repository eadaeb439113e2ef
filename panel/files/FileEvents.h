// The engine's file events: per cloud the recently changed and deleted paths
// (kept in the cloud's display record) and the local file operations that
// wait for one summary tray notification, raised when the cloud's sync pass
// completes.
//
// Threads: file events arrive on host threads, several at once; the sync
// completion comes on the thread that drains the engine's statuses, and the
// menus read the recent paths on theirs. `recentlyChangedFilesLock` guards
// the pending operations, the reset marks and the two path lists of every
// display record: each file event, each completion and each reader of the
// lists runs its whole step under it. It is never held across a send or a
// call of the services; only the display map's own lock is taken inside it.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "applet/message/AppletMessageOutput.h"
#include "panel/files/FileEventServices.h"
#include "sync/view/DisplayData.h"
#include "utils/locks/NativeCriticalSection.h"

// One local file operation awaiting the summary tray notification.
struct fileOperationData {
  // 0 create, 1 delete, 2 move, 3 overwrite.
  int32_t operation = 0;
  // The item's path as the engine reports it (for a move, the new path).
  std::string path;
  bool isFolder = false;
};

// A cloud's recently changed and deleted paths, in arrival order.
struct RecentFiles {
  std::list<std::string> changedFiles;
  std::list<std::string> deletedFiles;
};

class FileEvents {
 public:
  // Both must outlive this object; the display data's texts are read when a
  // summary is built.
  FileEvents(DisplayData& displayData, FileEventServices& services);

  FileEvents(const FileEvents&) = delete;
  FileEvents& operator=(const FileEvents&) = delete;

  // "sync.out.notify.job.fileevent": records the events of "//message/events/event"
  // (attributes "stage", "operation", "path", "to", "is_folder", "side",
  // "err_type") for the cloud "//message/cloudid". Only events of the stage
  // "after" that succeeded ("err_type" empty or "success") count: a move by
  // its "to" path, any other by its "path"; a local one also waits for the
  // summary; a delete goes to the deleted paths, any other kind to the
  // changed ones. A cloud whose reset is marked starts its lists afresh
  // first. "Failure" for a payload that is not XML; "Success" otherwise,
  // also when the cloud is not listed (then nothing is recorded).
  AppletMessageOutput RecentlyChangedFilesFromKestrun(const std::string& xmlData);

  // The cloud's sync pass completed: takes its pending operations out, marks
  // its reset, and raises their summary (when there are any) after the lock
  // is released. Operations recorded before an earlier reset mark (a
  // previous sign-in's) are dropped, not summarised.
  void onSyncComplete(const std::string& cloudId);

  // Raises one tray notification summarising `operations` of the cloud
  // (through the services' gate): its text by the kinds and the files and
  // folders involved, its click context the cloud id and, for one kind other
  // than delete on files only or folders only, the last operation's path.
  void notificationHelper(const std::string& cloudId, std::vector<fileOperationData> operations);

  // At sign-in: the cloud gets an empty list of pending operations when it
  // has none, and its reset mark, so that its first file event starts fresh
  // lists.
  void prepareCloud(const std::string& cloudId);

  // A copy of the cloud's recent paths, taken under the lock.
  RecentFiles recentlyChangedFiles(const std::string& cloudId);

  // Forgets every pending operation and reset mark.
  void clear();

 private:
  DisplayData& displayData;
  FileEventServices& services;

  YarrowUtils::NativeCriticalSection recentlyChangedFilesLock{"VOVC.FILES.BL.RecentlyChangedFiles.LOCK.ID"};
  // Cloud id to the operations awaiting the summary, in arrival order.
  std::map<std::string, std::vector<fileOperationData>> fileOperationMap;
  // Cloud id to true: clear the cloud's lists at its next file event.
  std::map<std::string, bool> recentFilesResetMap;
  // Kind of a file event's operation; any other text counts as a create.
  const std::map<std::string, int32_t> fileOperationTypeMap{
      {"create", 0}, {"delete", 1}, {"move", 2}, {"overwrite", 3}};
};
