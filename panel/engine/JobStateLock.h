// The job-map lock of the job lifecycle: holds `cloudIdJobMapLock` and then
// the leaf lock of the other job maps for its lifetime, so that every job map,
// `jobCreationPending` and the conflict-retry count are read and changed
// together. Held only to decide: never across a send, a wait or a sleep.
#pragma once

#include <mutex>

#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/locks/NativeCriticalSection.h"

class TessalyBLMessageProcessor::JobStateLock {
 public:
  explicit JobStateLock(TessalyBLMessageProcessor& processor)
      : jobs(processor.cloudJobs),
        requests(processor.jobRequests),
        flags(processor.jobFlags),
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
