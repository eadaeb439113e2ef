// What the engine-status intake needs of the panel's message processor.
//
// The processor implements this interface and hands it to the
// EngineStatusIntake it owns. Every operation may be called from any host
// thread, several at once; none is called while the intake holds its lock.
#pragma once

#include <cstdint>
#include <string>

#include "sync/view/EngineState.h"

class EngineStatusServices {
 public:
  virtual ~EngineStatusServices() = default;

  // The sign-in generation: changed by every sign-out.
  virtual uint64_t currentSignInGeneration() = 0;
  // Signed in, the engine running, and the panel neither frozen, masked nor
  // hidden (asks the container).
  virtual bool isPanelOperational() = 0;
  // The active cloud's id; "" when there is none.
  virtual std::string activeCloudId() = 0;
  // Whether the cloud is one of the panel's current list; the empty id is
  // none.
  virtual bool isKnownCloud(const std::string& cloudId) = 0;
  // The engine-state maps' values of a major and a minor state text; 0 for a
  // text that is not a key.
  virtual MajorState majorState(const std::string& text) = 0;
  virtual MinorState minorState(const std::string& text) = 0;
  // Set when the UI quit: the next getstatus answers that report the engine
  // offline may still raise the no-network scrim.
  virtual bool offlineNoticeOnGetStatus() = 0;
  virtual void clearOfflineNoticeOnGetStatus() = 0;
  // Takes one status of the cloud: its KestrunState, its view and what the
  // panel does about it (the processor's handleStatusesFromKestrun).
  virtual void handleStatus(const std::string& cloudId, MajorState major, MinorState minor,
                            const std::string& statusXml) = 0;
};
