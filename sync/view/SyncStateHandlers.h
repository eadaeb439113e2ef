// The state handlers: how a pair of engine states (major, minor) becomes the
// cloud's KestrunState in its display record.
//
// The engine-status path calls syncStateHandlerForCloudId for each status it
// takes from its queue, one status at a time, and derives the view state
// (DisplayData::setKestrunState) only after a true result. A handler that
// assigns a state returns true, also when the state is the one stored; a
// handler that assigns nothing returns false and leaves the record (or its
// absence) as it was.
#pragma once

#include <string>

#include "sync/view/DisplayData.h"
#include "sync/view/EngineState.h"

// What the processor does when a cloud's job has finished syncing ("idle" and
// "complete"): summarise the file operations waiting for a tray notification.
class SyncCompletionListener {
 public:
  virtual ~SyncCompletionListener() = default;
  // Called after SyncOk was stored, on the thread of the status, with no
  // lock of the display data held.
  virtual void onSyncComplete(const std::string& cloudId) = 0;
};

class SyncStateHandlers {
 public:
  // Both must outlive the handlers.
  SyncStateHandlers(DisplayData& displayData, SyncCompletionListener& listener)
      : displayData(displayData), listener(listener) {}

  // Dispatches by major state to the handler below; false for a major state
  // outside 0 to 4.
  bool syncStateHandlerForCloudId(const std::string& cloudId, MajorState major, MinorState minor);

  bool disabledStateHandler(const std::string& cloudId, MinorState minor);
  bool stoppedStateHandler(const std::string& cloudId, MinorState minor);
  bool syncingStateHandler(const std::string& cloudId, MinorState minor);
  // On "complete" also logs "Received idle+complete state from kestrun"
  // (level 20, "StateManager"), stores SyncOk and then tells the listener.
  bool idleStateHandler(const std::string& cloudId, MinorState minor);
  bool errorStateHandler(const std::string& cloudId, MinorState minor);

 private:
  DisplayData& displayData;
  SyncCompletionListener& listener;
};
