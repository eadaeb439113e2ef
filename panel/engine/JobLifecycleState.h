// The state of the job lifecycle (panel/engine/JobLifecycle.h): the job of
// each cloud, the requests whose engine answers are outstanding, and the
// lock that keeps them consistent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "utils/locks/NativeCriticalSection.h"

// The job state a cloud gets when its entry is made by a lookup.
inline std::string makeDefaultJobState() { return "paused"; }

// The job of each cloud ("on", "paused", ...). Guarded by `cloudIdJobMapLock`.
struct CloudJobs {
  YarrowUtils::NativeCriticalSection cloudIdJobMapLock{"VOVC.FILES.BL.CloudIDJobMap.LOCK.ID"};
  std::map<std::string, std::string> cloudIdJobMap;
  // Retries made for "remote_path_conflict" create answers since the last
  // successful creation, one count for all clouds.
  int32_t remotePathConflictRetries = 0;

  // The cloud's entry, made with makeDefaultJobState when missing. Call with
  // the lock held.
  std::string& jobStateFor(const std::string& cloudId) {
    return cloudIdJobMap.emplace(cloudId, makeDefaultJobState()).first->second;
  }
};

// The kinds of job requests whose engine answers are matched to them.
enum class JobRequestKind : int32_t { Create, Enable, Disable, Destroy, Restart };

// The other job maps. Guarded by `mutex` (leaf); the job
// lifecycle also holds `cloudIdJobMapLock` around them, so that the maps and
// `cloudIdJobMap` change together.
struct JobRequests {
  std::mutex mutex;
  std::map<std::string, bool> jobEnableOnCreateMap;
  std::map<std::string, bool> syncRequestPendingMap;
  std::map<std::string, bool> openFolderOnEnableMap;
  // Failure kind ("connectivity", "unauthorized", "generic") to cloud ids.
  std::map<std::string, std::set<std::string>> enableFailureLists;
  // Per kind and cloud, the request ids of the job requests sent whose
  // answer has not come, oldest first. An engine answer acts only on a
  // request listed here.
  std::map<JobRequestKind, std::map<std::string, std::deque<std::string>>> outstandingRequests;
  // Clouds whose last destroy the engine refused: the engine may still hold
  // their job, so they count as being destroyed until a destroy of theirs is
  // confirmed.
  std::set<std::string> destroyRefused;
  // Notified, after a change under `mutex`, whenever a cloud may have left
  // the clouds whose destroy is outstanding.
  std::condition_variable destroysAnswered;
};

// Read on any thread; the job lifecycle writes `jobCreationPending` under
// `cloudIdJobMapLock`, together with the job entry it stands for.
struct JobFlags {
  std::atomic<bool> jobCreationPending{false};
};

// The three groups together, as the job lifecycle owns them.
struct JobState {
  CloudJobs jobs;
  JobRequests requests;
  JobFlags flags;
};

// The job-map lock: holds `cloudIdJobMapLock` and then the leaf lock of the
// other job maps for its lifetime, so that every job map,
// `jobCreationPending` and the conflict-retry count are read and changed
// together. Held only to decide: never across a send, a wait or a sleep.
class JobStateLock {
 public:
  explicit JobStateLock(JobState& state)
      : jobs(state.jobs),
        requests(state.requests),
        flags(state.flags),
        mapLock(jobs.cloudIdJobMapLock),
        leafLock(requests.mutex) {}

  JobStateLock(const JobStateLock&) = delete;
  JobStateLock& operator=(const JobStateLock&) = delete;

  // The cloud's job state; nullptr when it has no entry.
  std::string* jobState(const std::string& cloudId) {
    auto found = jobs.cloudIdJobMap.find(cloudId);
    return found == jobs.cloudIdJobMap.end() ? nullptr : &found->second;
  }
  // The value of `cloudId` in `map`; false for a cloud without an entry.
  static bool flagOf(const std::map<std::string, bool>& map, const std::string& cloudId) {
    auto found = map.find(cloudId);
    return found != map.end() && found->second;
  }

  CloudJobs& jobs;
  JobRequests& requests;
  JobFlags& flags;

 private:
  YarrowUtils::AutoAcquireCriticalSection mapLock;
  std::lock_guard<std::mutex> leafLock;
};
