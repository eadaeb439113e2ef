// One sign-in from the engine's answer to the user handed over: the sign-in
// generation, the user's profile and bucket id, the post-sign-in step that
// waits for the container's "SignInComplete", the sign-in workflow, and the
// sign-in's side of a sign-out.
//
// Threads: every operation runs on host threads, several at once. `mutex`
// (a leaf) guards the profile, the bucket id and the generation; the wait
// for "SignInComplete" runs on `signInComplete` under it, with the flag
// signInCompleteReceived as its condition, and whoever sets that flag or
// changes the generation does so under `mutex` and notifies, so a signal
// before, during or after the wait is never lost. `handOver` is held to hand
// the signed-in user over to the components after testing the generation,
// and by a sign-out to change the generation and take the user back, so that
// no sign-in that a sign-out ended hands its user over afterwards. It is
// taken before `mutex` and never held across a send, a wait or a sleep.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "panel/core/ProcessorState.h"
#include "panel/signin/SignInFlowServices.h"
#include "store/db/VantrelUserProfileData.h"

class SignInFlow {
 public:
  // `services` is the processor that owns this object; it must outlive it.
  explicit SignInFlow(SignInFlowServices& services) : services(services) {}

  SignInFlow(const SignInFlow&) = delete;
  SignInFlow& operator=(const SignInFlow&) = delete;

  // The sign-in and user-context flags. Atomics, read by every concern.
  SignInFlags& flags() { return signInFlags; }

  // Copies of the signed-in user's profile and the engine's bucket id
  // (empty before the workflow and after a sign-out).
  VantrelUserProfileData userProfile();
  std::string bucketId();
  void setBucketId(const std::string& bucketId);

  // The current sign-in generation, changed by every sign-out.
  uint64_t generation();
  // Whether a sign-out has ended the sign-in `generation`; logs the stop.
  bool ended(uint64_t generation);
  // Runs `handOver` under the hand-over lock while the sign-in `generation`
  // has not ended; whether it ran.
  bool handOverFor(uint64_t generation, const std::function<void()>& handOver);

  // Runs once per sign-in: stores the public cloud as the active one, waits
  // at most `waitMs` on the injectable clock for "SignInComplete", then runs
  // the workflow unless a sign-out ended the sign-in meanwhile.
  void postSignIn(uint64_t waitMs);
  // "SignInComplete" arrived: ends the wait of the post-sign-in step.
  void signInCompleted();
  // The sign-in workflow of the sign-in `generation`: profile, store,
  // folders, cloud events, jobs, migration of the sync preference,
  // observers and the active cloud's job. After each of its sends and waits
  // it stops, without further effects, once a sign-out has ended that
  // sign-in.
  void runWorkflow(uint64_t generation);

  // The first step of a sign-out: ends the current sign-in (a new
  // generation) and clears signInTasksDone, so that a workflow still running
  // changes nothing more; a waiting post-sign-in step stops.
  void beginSignOut();
  // The last step: clears postSignInStarted and signInCompleteReceived,
  // forgets the profile and the bucket id, begins a new generation and runs
  // `takeBackUser` in the same hand-over, so that nothing of the next user
  // is taken with it; a waiting post-sign-in step stops.
  void endSignIn(const std::function<void()>& takeBackUser);

  // Fills `profile` from the container's profile text; a missing element
  // leaves its field as it was.
  static void parseProfileDataXml(VantrelUserProfileData& profile, const std::string& profileXml);

 private:
  // The workflow's steps after the profile was read; each returns false
  // when the workflow stops there.
  struct UserData {
    bool currentUserHasData = false;
    bool migratedUser = false;
    bool cloudEventsSent = false;
  };
  bool handOverUser(uint64_t generation, const VantrelUserProfileData& user);
  // The store's facts about the user, the folders and the cloud events.
  bool prepareUser(uint64_t generation, const VantrelUserProfileData& user, UserData& data);
  // The job manager's hand-over, the per-cloud entries, the preferences and
  // the engine's observers.
  bool startJobs(uint64_t generation, const VantrelUserProfileData& user, const UserData& data);
  // The active cloud's job, afresh, and its view.
  void finishWorkflow(uint64_t generation, bool cloudEventsSent);

  SignInFlowServices& services;
  SignInFlags signInFlags;

  std::mutex handOver;
  std::mutex mutex;
  VantrelUserProfileData profile;
  std::string bucket;
  std::condition_variable signInComplete;
  uint64_t signInGeneration = 0;
};
