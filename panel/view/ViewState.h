// The panel's view state: what each cloud's view does to the container's
// status bar, scrim and tray icon, the folder dialogs, the tray
// notifications, the error list and the UI's pin, and the "UPDATE_VIEW" of
// the active cloud with the quota lines it shows.
//
// One ViewState is owned by the panel's message processor and reaches it
// only through ViewStateServices. Any host thread, several at once.
// Locks: `viewStateMutex` serialises updateViewState (the status drainer's
// calls and the direct calls of other handlers); `recordsMutex` (a leaf)
// guards the views last sent and the error lists; `updateQuotaStringLock` (a
// leaf) serialises the rebuild of the quota lines. No lock is held across a send
// to the host or a question to it. The flags are atomics.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "panel/view/ViewStateServices.h"
#include "sync/view/CloudDisplayRecord.h"
#include "sync/view/EngineState.h"
#include "utils/locks/NativeCriticalSection.h"

// The view last sent to the UI applet for one cloud.
struct LastViewSent {
  int32_t viewState = 0;
  int64_t totalSpace = 0;
  int64_t usedSpace = 0;
};

class ViewState {
 public:
  // `services` must outlive this object.
  explicit ViewState(ViewStateServices& services) : services(services) {}
  ViewState(const ViewState&) = delete;
  ViewState& operator=(const ViewState&) = delete;

  // Acts on the cloud's view state (the active cloud for an empty id) after
  // the overrides of the user context and the sync preference. False when
  // item errors were to be read from a text that is not XML; else true.
  bool updateViewState(std::string cloudId, KestrunState state, const std::string& statusXml);
  // Sends "UPDATE_VIEW" for the cloud (the active one for an empty id) when
  // its view changed since the view last sent.
  void updateView(std::string cloudId);
  // Rebuilds the cloud's percentage and quota lines while the public cloud
  // is active; raises the about-to-reach-storage-limit notification once per
  // spell between 95 and 100 percent.
  void updateQuotaStrings(const std::string& cloudId);
  // The engine's quota answer ("sync.out.response.job.getquota"): the
  // cloud's space, its quota lines and the view; asks for the cloud's
  // status. False ("Failure") before the sign-in tasks are done, for a
  // payload that is not XML or names no cloud, and for a cloud the panel
  // does not list.
  bool quotaResponse(const std::string& xmlData);
  // The engine's progress ("sync.out.notify.job.progress"): the transfer
  // counters and, while the cloud syncs on an operational panel, the status
  // bar with them, "File_Syncing_Status" and the syncing icon. False
  // ("Failure") for a payload that is not XML.
  bool syncProgress(const std::string& xmlData);
  // Sends "File_Syncing_Status" with the cloud's transfer counters.
  void sendFilesyncStatus(const std::string& cloudId);
  // Stores and sends the pin when `show` differs from the one last sent.
  void setPinStatus(bool show);
  // Sends "SET_PIN_STATUS" synchronously to the UI applet.
  void sendPinStatusToUI(bool show);
  // The text with the five XML special characters replaced by entities.
  static std::string encode(const std::string& text);

  // ---- Flags --------------------------------------------------------------------
  bool statusBarShown() const { return statusBarShownFlag; }
  void setStatusBarShown(bool shown) { statusBarShownFlag = shown; }
  bool pinErrorShown() const { return pinErrorShownFlag; }
  // Clears the pin flag; whether it was set.
  bool takePinErrorShown() { return pinErrorShownFlag.exchange(false); }
  bool noNetworkScrimShown() const { return noNetworkScrimShownFlag; }
  void setNoNetworkScrimShown(bool shown) { noNetworkScrimShownFlag = shown; }
  bool offlineNoticeOnGetStatus() const { return offlineNoticeOnGetStatusFlag; }
  void setOfflineNoticeOnGetStatus(bool on) { offlineNoticeOnGetStatusFlag = on; }
  // Ends the spells of the out-of-storage and near-full notifications.
  void resetStorageNotices();

  // ---- Records ------------------------------------------------------------------
  // The cloud's error entries (each the compact text of an `error` element).
  std::vector<std::string> errorList(const std::string& cloudId) const;
  std::map<std::string, LastViewSent> lastViewsSent() const;
  void setLastViewSent(const std::string& cloudId, const LastViewSent& view);
  // Each cloud's view last sent becomes the empty one, so its next view goes out.
  void forgetViewsSent(const std::vector<std::string>& cloudIds);
  // Only the view state of each cloud's view last sent is forgotten.
  void forgetViewStatesSent(const std::vector<std::string>& cloudIds);
  // The cloud's view last sent, when it has one, becomes the empty one.
  void forgetViewSentIfAny(const std::string& cloudId);
  // Makes the cloud's empty records, keeping any it has.
  void addCloud(const std::string& cloudId);
  // Empties the cloud's records that exist.
  void resetCloud(const std::string& cloudId);
  void clearViewsSent();
  void clearErrorLists();
  void clearRecords();
  // The clouds of the views sent plus those of the error lists.
  std::size_t recordEntries() const;

 private:
  class Update;
  struct ShownView;

  // The work of updateQuotaStrings under its lock, given the active cloud;
  // true when the about-to-reach-storage-limit notification is to be raised.
  bool rebuildQuotaStrings(const std::string& cloudId, const std::string& activeCloudId);
  void showStorageLimitNotification();
  // The payload of "UPDATE_VIEW" for the cloud's record.
  std::string buildUpdateViewXml(const std::string& cloudId, const ShownView& record,
                                 const std::string& activeCloudId);
  // Whether `record` is to be sent as the cloud's view; records it when so.
  bool takeViewToSend(const std::string& cloudId, const ShownView& record, const std::string& activeCloudId);
  void appendError(const std::string& cloudId, const std::string& entry);

  ViewStateServices& services;

  std::recursive_mutex viewStateMutex;
  YarrowUtils::NativeCriticalSection updateQuotaStringLock{"VOVC.FILES.BL.UpdateQuotaString.LOCK.ID"};
  mutable std::mutex recordsMutex;
  std::map<std::string, LastViewSent> lastViewSentMap;
  std::map<std::string, std::vector<std::string>> cloudErrorListMap;

  std::atomic<bool> statusBarShownFlag{false};
  std::atomic<bool> pinErrorShownFlag{false};
  std::atomic<bool> noNetworkScrimShownFlag{false};
  std::atomic<bool> quotaFullNotified{false};
  std::atomic<bool> localSpaceFullNotified{false};
  std::atomic<bool> offlineNoticeOnGetStatusFlag{false};
  std::atomic<bool> quotaNearFullNotified{false};
};
