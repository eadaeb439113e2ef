// The intake of the engine's status notifications and getstatus answers.
//
// Several host threads may deliver statuses at once, and a burst may carry
// many statuses of one cloud. The intake keeps only the newest unprocessed
// status per cloud, in the order the clouds first queued, and lets one caller
// at a time (the drainer) process them: each status is read once, when it
// arrives, and the drainer hands its states and text to the processor.
// Statuses of a sign-in that has ended, of a cloud the panel does not list,
// and those that arrive while the panel is not operational are dropped.
//
// Threads: every operation runs on host threads, several at once. The queue,
// the drainer's flag and the queue's sign-in generation are read and written
// only under `kestrunStatusLock`, which is never held across a call of the
// services; the drainer processes every status with no lock held.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "panel/engine/EngineStatusServices.h"
#include "utils/locks/NativeCriticalSection.h"

namespace YarrowUtils {
class XMLParser2;
}

class EngineStatusIntake {
 public:
  // `services` is the processor that owns this object; it must outlive it.
  explicit EngineStatusIntake(EngineStatusServices& services) : services(services) {}

  EngineStatusIntake(const EngineStatusIntake&) = delete;
  EngineStatusIntake& operator=(const EngineStatusIntake&) = delete;

  // "sync.out.notify.job.status": queues the status and, when no other
  // caller drains, drains the queue until it is empty. False only for a
  // payload that is not XML.
  bool statusNotification(const std::string& xml);
  // "sync.out.response.job.getstatus": marks the answer doNotNotify unless
  // it may still raise the no-network scrim after the UI quit, then takes it
  // as a status notification. False only for a payload that is not XML.
  bool statusAnswer(const std::string& xml);

  // Empties the queue for the current sign-in generation (a sign-out or a
  // new sign-in); a drainer that runs goes on and keeps its flag.
  void emptyQueue();
  // Empties the queue and clears the drainer's flag (the processor's end).
  void clear();

  // The queue as it stands: its clouds in order, the clouds with a pending
  // status, and whether a drainer runs.
  struct Snapshot {
    std::vector<std::string> order;
    std::vector<std::string> pending;
    bool busy = false;
  };
  Snapshot snapshot();

 private:
  friend class EngineStatusIntakeTestAccess;

  // A status as it was read on arrival.
  struct PendingStatus {
    std::string text;
    std::string statusWord;
    std::string majorText;
    std::string minorText;
  };

  // Takes a status notification: `parsed` is its document when the caller
  // has read it already, else null. False only for a text that is not XML.
  bool receive(const std::string& xml, YarrowUtils::XMLParser2* parsed);
  // Takes the parsed status `document` (whose text is `xml`) of the sign-in
  // `generation`: queues it and drains when this caller becomes the drainer.
  void take(YarrowUtils::XMLParser2& document, const std::string& xml, uint64_t generation);
  // Drains the queue until it finds it empty; releases the flag then, or on
  // the way out should processing throw.
  void drain();
  // Processes one status taken from the queue.
  void process(const std::string& cloudId, const PendingStatus& status);

  EngineStatusServices& services;
  YarrowUtils::NativeCriticalSection kestrunStatusLock{"Tessaly_Kestrun"};
  std::map<std::string, PendingStatus> pendingStatusMap;
  std::deque<std::string> pendingStatusQueue;
  bool statusQueueBusy = false;
  // The sign-in generation of the queued statuses: the newest one the queue
  // has seen. A status of an earlier sign-in is not queued, and the drainer
  // drops a status whose sign-in has ended.
  uint64_t signInGeneration = 0;
};
