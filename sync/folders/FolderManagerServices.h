// What the folder manager needs of the panel's message processor.
//
// The folder manager lives in the sync library, below the panel; the
// processor implements this interface and hands it to the folder manager it
// owns. Every operation may be called from any host thread, several at once,
// and none is called while the folder manager holds a lock of its own. The
// sends and the dialog calls block until the host's send callback returns,
// and the host may deliver other messages meanwhile (also on the calling
// thread).
#pragma once

#include <list>
#include <set>
#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "platform/clock.h"

// The engine's transfer-rate settings as the processor's preference state
// keeps them: two texts whose meaning is the engine's ("max" by default).
struct TransferRates {
  std::string download;
  std::string upload;
};

class FolderManagerServices {
 public:
  virtual ~FolderManagerServices() = default;

  // --- The cloud model ---------------------------------------------------------

  // The active cloud's id (OvePrivate::getActiveCloudId with false); "" when
  // there is none.
  virtual std::string activeCloudId() = 0;
  // The ids of the current cloud list, in list order
  // (OvePrivate::getCloudIDList).
  virtual std::list<std::string> cloudIdList() = 0;
  // The cloud's name in the current list (OvePrivate::getCloudNameForCloudID):
  // true with `name` set; false, `name` unchanged, for a cloud not listed.
  virtual bool cloudNameForCloudId(const std::string& cloudId, std::string& name) = 0;

  // --- The preference state ----------------------------------------------------

  // Records `path` as the sync-folder location of the cloud's record in the
  // preference state (adding the record when the cloud has none).
  virtual void setSyncFolderLocationForCloudId(const std::string& cloudId, const std::string& path) = 0;
  // The preference state's localized text of "$$$/Tessaly/DirectoryChanging",
  // shown on the scrim of a folder move.
  virtual std::string directoryChangingText() = 0;
  // A copy of both transfer rates, read together.
  virtual TransferRates transferRates() = 0;
  // Replace one transfer rate each; the other is left as it is.
  virtual void setDownloadDataRate(const std::string& rate) = 0;
  virtual void setUploadDataRate(const std::string& rate) = 0;

  // --- The engine, analytics and the applet's identity -------------------------

  // Sends one request to the sync engine: CmdCntrClient::sendMessageToKestrun
  // of the processor's command-center client. False when the processor has no
  // client yet or the message name is empty.
  virtual bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) = 0;
  // Sends the event to the analytics applet in both its forms.
  virtual bool sendAnalyticsEvent(Analytics::RQXEvent& event) = 0;
  // The applet's instance id, as read from its start-up arguments.
  virtual std::string appletInstanceId() = 0;

  // --- Dialogs -------------------------------------------------------------------

  // The processor's modal folder-creation-failed dialog with the folder name,
  // the location shown, the cloud id and the reason carried in its context.
  virtual void ShowFolderCreationFailedDialog(const std::string& name, const std::string& location,
                                              const std::string& cloudId, const std::string& reason) = 0;
  // The dialog telling the user that the old sync folder `path` could not be
  // removed after its contents were copied to the new place.
  virtual void showCleanUpFailedDialogAfterMove(const std::string& path) = 0;
  // The processor's `selfUpdateAllowed`; a folder move clears it.
  virtual void setSelfUpdateAllowed(bool allowed) = 0;

  // --- The processor's job operations ------------------------------------------

  // Turns every job off (the processor's destroyAllJobs): whether any job
  // existed. Each destroy is listed as outstanding before it is sent, so an
  // engine answer that arrives during the send is not lost.
  virtual bool destroyAllJobs(bool forgetJobs) = 0;
  // Blocks until the engine has answered the destruction of the jobs of
  // every cloud of `cloudIds` (none of them has a destroy outstanding) or
  // `bound` has passed on platform::CurrentClock(); whether it was
  // confirmed. Returns at once when none is outstanding. The destroy answers
  // come on other host threads, or on this one during a send.
  virtual bool waitForJobsDestroyed(const std::set<std::string>& cloudIds,
                                    platform::Clock::duration bound) = 0;
  // Re-creates the jobs that existed, each in its former state (the
  // processor's resumeAllExistingJobs).
  virtual void resumeAllExistingJobs() = 0;
  // Erases the cloud's entry of `cloudIdJobMap` under the job-map lock.
  virtual void forgetJobForCloudId(const std::string& cloudId) = 0;
  // Creates the cloud's job and enables (`enable`) or pauses it once it is
  // created; an empty request id makes a fresh one. Whether a request went
  // out or the job already was as wished.
  virtual bool createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                            const std::string& requestId) = 0;
};
