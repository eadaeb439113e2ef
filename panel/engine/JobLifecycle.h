// The job lifecycle: at most one engine job per cloud, created, enabled
// ("on"), paused ("paused"), turned off and destroyed through the job
// manager's requests, with the sync preference that goes with each change,
// and the engine's answers to those requests.
//
// An answer acts only on a request of its kind that is outstanding for the
// cloud it names (and, when it carries a request id, that id), while a
// user's sign-in tasks are done and the panel lists the cloud; a stray,
// late or repeated answer changes nothing. A cloud counts as being destroyed
// while a destroy of its job is outstanding or was refused; a confirmed
// destroy ends every outstanding destroy of that cloud.
//
// Threads: every operation runs on host threads, several at once. Every job
// map, `jobCreationPending` and the conflict-retry count are read and
// changed under the job-map lock (JobStateLock), which is held only to
// decide and never across a call of the services, a wait or a sleep. State
// that a fast answer clears is set before the request goes out.
#pragma once

#include <map>
#include <set>
#include <string>

#include "applet/message/AppletMessageOutput.h"
#include "panel/engine/JobLifecycleServices.h"
#include "panel/engine/JobLifecycleState.h"
#include "platform/clock.h"

class JobLifecycle {
 public:
  // `services` is the processor that owns this object; it must outlive it.
  explicit JobLifecycle(JobLifecycleServices& services) : services(services) {}

  JobLifecycle(const JobLifecycle&) = delete;
  JobLifecycle& operator=(const JobLifecycle&) = delete;

  // The operations of TessalyBLMessageProcessor of the same names, which
  // forward here (documented there).
  bool enableSync(bool resume, const char* trigger, const std::string& cloudId, bool openFolderWhenEnabled);
  bool disableSync(bool pause, const char* trigger, const std::string& cloudId, bool forgetJob);
  bool createAndEnableJobForCloudId(const std::string& cloudId, bool enable, std::string requestId);
  void createJobForCloudId(const std::string& cloudId);
  void destroyAllJobsForceFully(const std::string& cloudId);
  bool destroyAllJobs(bool forgetJobs);
  void resumeAllExistingJobs();
  void initializeSyncOperations();
  void MirlProcessOptimisationOnLaunch(const std::string& syncPreference);
  void addErrorTypeAndCloudIdInFailureList(const std::string& errorType, const std::string& cloudId);
  void removeCloudIdFromFailuresListIfInAny(const std::string& cloudId);

  // The engine's answers: "sync.out.response.job.create", ".enable" and
  // ".disable", ".destroy", ".restart".
  AppletMessageOutput JobCreationResponse(const std::string& xmlData);
  AppletMessageOutput EnableDisableSyncResponse(const std::string& xmlData);
  AppletMessageOutput JobDestroyResponse(const std::string& xmlData);
  AppletMessageOutput JobRestartResponse(const std::string& xmlData);

  // Before a job request (`message`, its document `xmlData`) goes out: a
  // create, enable, disable, destroy or restart request is listed as
  // awaiting its answer. Whether it was listed.
  bool expectJobAnswer(const std::string& message, const std::string& xmlData);
  // Takes a listed request off again when it could not be sent.
  void withdrawJobRequest(const std::string& message, const std::string& xmlData);
  // Whether the answer of `kind` for `cloudId` answers a listed request; the
  // request is then taken off. An answer with a request id must match one of
  // the cloud's ids of that kind; one without answers the oldest.
  bool takeJobAnswer(JobRequestKind kind, const std::string& cloudId, const std::string& requestId);
  // Blocks until no cloud of `cloudIds` is being destroyed or `bound` has
  // passed on platform::CurrentClock(); whether they are all out of it.
  bool waitForJobsDestroyed(const std::set<std::string>& cloudIds, platform::Clock::duration bound);
  bool areJobsDestroyed(const std::set<std::string>& cloudIds);
  // Forgets every outstanding request and every cloud being destroyed.
  void clearOutstandingJobRequests();

  // What the processor's other concerns read and reset, each under the
  // job-map lock: the jobs' states, a pending enable or disable, a failure
  // list, the pending creation.
  std::map<std::string, std::string> jobStates();
  bool hasJob(const std::string& cloudId);
  bool isSyncRequestPending(const std::string& cloudId);
  std::set<std::string> enableFailures(const std::string& kind);
  bool isJobCreationPending() const { return jobState.flags.jobCreationPending; }
  void clearJobCreationPending();
  // Sets the state of the cloud's job; whether the cloud has one.
  bool setJobState(const std::string& cloudId, const std::string& state);
  void forgetJob(const std::string& cloudId);
  // Forgets every job (the requests and failure lists stay).
  void forgetJobs();
  // Forgets the pending enables and disables and, with `alsoEnableWishes`,
  // whether each cloud's job is to be enabled once created.
  void clearSyncRequestsPending(bool alsoEnableWishes);
  // Forgets whether each cloud's job is to be enabled once created.
  void forgetEnableWishes();
  // Forgets every job, the pending enables and disables and the failure
  // lists (the wishes to enable on creation stay).
  void forgetJobsAndFailures();
  // Forgets what belongs to one sign-in: the conflict-retry count, every
  // outstanding request and every cloud being destroyed.
  void forgetSignIn();
  // Empties the job maps and failure lists (the processor's destruction).
  void forgetAllJobs();

  // The state, for test tooling (under JobStateLock or the lock of its group).
  JobState& state() { return jobState; }

 private:
  bool isBeingDestroyed(const std::string& cloudId);  // call with requests.mutex held
  void sendSyncActionEvent(const char* trigger, const char* action);
  // The branch of enableSync while a sync-folder move is pending.
  bool enableWithPendingMove(FolderMoveList& moves);
  // Whether a job answer may act at all; logs the answer it ignores.
  bool jobAnswerApplies(const char* answer, const std::string& cloudId);
  AppletMessageOutput jobCreated(const std::string& cloudId);
  AppletMessageOutput jobCreationFailed(const std::string& cloudId, const std::string& status,
                                        const std::string& payload);
  // Acts on an enable or disable answer; whether the open-folder step ends it.
  bool actOnEnableDisable(const std::string& type, const std::string& status, const std::string& cloudId,
                          const std::string& payload);
  void passJobErrorToView(const std::string& cloudId, const std::string& status, const std::string& payload);
  void forgetJobAndShowErrorScreen(const std::string& cloudId);

  JobLifecycleServices& services;
  JobState jobState;
};
