// What the job manager needs of the panel's message processor.
//
// The job manager lives in the sync library, below the panel; the processor
// implements this interface and hands it to the job manager it owns. Every
// operation may be called from any host thread, several at once, and none is
// called while the job manager holds a lock of its own. The sends and the
// dialog calls block until the host's send callback returns.
#pragma once

#include <string>

#include "store/cloud/CloudProperties.h"

class JobManagerServices {
 public:
  virtual ~JobManagerServices() = default;

  // --- The engine ------------------------------------------------------------

  // Sends one request to the sync engine: CmdCntrClient::sendMessageToKestrun
  // of the processor's command-center client (an asynchronous "CmdCtr"
  // message to "KEST"). False when the processor has no client yet or the
  // message name is empty; the engine's answer comes later as a message of
  // its own.
  virtual bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) = 0;

  // Whether the engine has reported granted authentication (the processor's
  // `engineAuthGranted`). Read by a waiting request while another host
  // thread sets or clears the flag, so the processor keeps it atomic.
  virtual bool isEngineAuthGranted() = 0;

  // --- Folders and preferences ----------------------------------------------

  // The folder manager's sync-folder location of the cloud: true with `path`
  // set when one is stored (the folder is made again when it is missing);
  // false when the cloud has none.
  virtual bool getOVFFolderLocation(const std::string& cloudId, std::string& path) = 0;

  // The cloud's record in the processor's preference state: its sync
  // preference ("on", "paused" or "off") and its sync-folder location. A
  // cloud without a record reads as the default record, "off" and the empty
  // location; the lookup adds no record.
  virtual std::string syncPreferenceForCloudId(const std::string& cloudId) = 0;
  virtual std::string syncFolderLocationForCloudId(const std::string& cloudId) = 0;

  // The cloud's record of the current cloud list (the cloud model's
  // getCloudPropertiesForCloudId); all texts empty for a cloud not in it.
  virtual CloudProperties getCloudPropertiesForCloudId(const std::string& cloudId) = 0;

  // --- Dialogs and the processor's job operations -----------------------------

  // The processor's modal sync-error dialogs, each given the folder name, the
  // location shown, the cloud id and the reason carried in its context.
  virtual void ShowFolderCreationFailedDialog(const std::string& name, const std::string& location,
                                              const std::string& cloudId, const std::string& reason) = 0;
  virtual void ShowFolderRestoreFailedDialog(const std::string& name, const std::string& location,
                                             const std::string& cloudId, const std::string& reason) = 0;

  // Moves the cloud's sync folder into the user's home folder and starts the
  // job again (only this cloud's when `restartThisCloudOnly`); whether the
  // move succeeded.
  virtual bool handleRestoreOnMoveError(const std::string& cloudId, bool moveFailure,
                                        bool restartThisCloudOnly) = 0;

  // Creates the cloud's job and enables (`enable`) or pauses it once it is
  // created; an empty request id makes a fresh one. Whether a request went
  // out or the job already was as wished.
  virtual bool createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                            const std::string& requestId) = 0;
};
