// The one writer of job requests for the sync engine, which keeps one sync
// job per cloud.
//
// Each request operation builds one "<message>" document through the XML
// document (which escapes every value), waits a bounded time for the engine's
// authentication, logs the document and sends it to the engine through the
// processor's command-center client. No operation reads a reply: the engine
// answers later with "sync.out.response.job.*" messages that the processor
// matches to their cloud by cloud id. The job manager also carries out the
// user's answers to the sync-folder error dialogs, since each ends in a job
// request or a job re-creation.
//
// Threads: the operations run on the host threads of the handlers that call
// them, several at once; a request blocks its thread for up to ten seconds
// while the engine has not granted authentication. The signed-in user's
// profile is the only state; `init` may replace it while requests are being
// built on other threads, so it is read and written under `profileMutex`,
// which is never held across a wait or a send.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "store/db/VantrelUserProfileData.h"
#include "sync/jobs/JobManagerServices.h"

namespace YarrowUtils {
class XMLParser2;
}

class JobManager {
 public:
  // `services` is the processor that owns the job manager; it must outlive
  // it.
  explicit JobManager(JobManagerServices& services);

  JobManager(const JobManager&) = delete;
  JobManager& operator=(const JobManager&) = delete;

  // Keeps a copy of the signed-in user's profile, whose user id fills the
  // "userid" element of every later request; called at each sign-in, a later
  // call replaces the profile. Requests made before the first call carry an
  // empty user id.
  void init(const VantrelUserProfileData& profile);

  // Appends the four elements every request starts with to `root`, an
  // element of `document`: "userid", "cloudid", "requestid" and "job"
  // ("files").
  void createXMLForJob(YarrowUtils::XMLParser2& document, void* root, const std::string& cloudId,
                       const std::string& requestId);

  // Returns at once while the engine has granted authentication; otherwise
  // sleeps one second at a time, at most ten times, until it has. The caller
  // sends its request either way.
  void checkAndWaitForSignedInStateReceivedFromKestrun();

  // Sets `localPath` to the cloud's sync-folder location and returns true
  // when the folder manager has one. Without one, and with `showDialog`, the
  // folder-creation-failed dialog is shown (reason "JobCreationFailure") with
  // the folder name and parent of the location kept in the preference state;
  // false.
  bool checkForOVFolderLocation(const std::string& cloudId, std::string& localPath, bool showDialog);

  // Requests a job for the cloud and its sync folder. For the public cloud
  // the URLs and the cloud list's parameters are not sent; for another cloud
  // the URLs given and its quota, jump, share-link and jump-target parameters
  // are. The three options are sent only when they differ from the defaults
  // (true, true, "default"), and a sync folder that exists and is empty asks
  // the engine to drop its local state. False, sending nothing, when the
  // cloud has no sync-folder location (the folder-creation-failed dialog is
  // shown then); else true.
  bool createJob(const std::string& cloudId, const std::string& requestId, const std::string& syncUrl,
                 const std::string& viewUrl, bool archiveOnDelete, bool renameOnConflict,
                 const std::string& persistencePolicy);

  // Requests without elements of their own; each returns true.
  bool destroyJob(const std::string& cloudId, const std::string& requestId);
  bool enableJob(const std::string& cloudId, const std::string& requestId);
  bool disableJob(const std::string& cloudId, const std::string& requestId);
  bool getMetaDataForJob(const std::string& cloudId, const std::string& requestId);
  bool getQuotaForJob(const std::string& cloudId, const std::string& requestId);
  bool getStatusForJob(const std::string& cloudId, const std::string& requestId);

  // Restarts the cloud's job with `action` ("restorefiles" or "recommence").
  // False, sending nothing and showing nothing, when the cloud has no
  // sync-folder location; else true.
  bool restartJob(const std::string& cloudId, const std::string& requestId, const std::string& action);

  // Asks for the web address of `path` for `action`; the action
  // "viewarchive" sends no path. True.
  bool getURLForJob(const std::string& cloudId, const std::string& requestId, const std::string& action,
                    const std::string& path);

  // Asks for the local path of the web address `url`, sent percent-encoded.
  // True.
  bool getPathForJob(const std::string& cloudId, const std::string& requestId, const std::string& url);

  // Carries out the user's answer to a sync-folder error dialog: `errorType`
  // is the dialog's type ("FolderMissing", "FolderRestoreFailed" or
  // "FolderCreationFailed"), `answer` the button, `reason` the reason of the
  // dialog's context, and the folder name and location those the dialog
  // showed. A restore is handed to handleRestore, a retried job creation to
  // the processor, and a retry after a refused access restarts the job;
  // other answers do nothing. True.
  bool errorHandler(const std::string& cloudId, const std::string& reason, const std::string& errorType,
                    const std::string& answer, const std::string& folderName,
                    const std::string& folderLocation);

  // Restores a missing sync folder ("FolderMissing", answer "restore") by
  // restarting the job with "restorefiles", or a folder that could not be
  // made ("FolderCreationFailed", answer "restore") by moving it into the
  // home folder; when that fails, the restore-failed dialog is shown so the
  // user may retry. Other pairs do nothing. True.
  bool handleRestore(const std::string& cloudId, const std::string& reason, const std::string& errorType,
                     const std::string& answer, const std::string& folderName,
                     const std::string& folderLocation);

 private:
  // The user id of the profile, read under the profile's lock.
  std::string currentUserId() const;
  // Parses "<message/>" into `document` and appends the common elements and
  // "type"; the root element.
  void* startRequest(YarrowUtils::XMLParser2& document, const std::string& cloudId,
                     const std::string& requestId, const std::string& type);
  // A request without elements of its own, logged with the cloud id.
  bool sendPlainRequest(const char* type, int32_t logLevel, const char* logFormat, const std::string& cloudId,
                        const std::string& requestId);
  // The common tail of every request: serialises `document`, waits for the
  // engine's authentication, logs `logFormat` at `logLevel` with `logValue`
  // and the document, and sends it under `type`.
  void sendRequest(YarrowUtils::XMLParser2& document, const std::string& type, int32_t logLevel,
                   const char* logFormat, const std::string& logValue);

  // Text of the "job" element of every request.
  const std::string jobType = "files";
  JobManagerServices& services;
  mutable std::mutex profileMutex;
  VantrelUserProfileData userProfile;
};
