// What the answers to other applets need of the panel's message processor.
//
// The processor implements this interface and hands it to the
// ExternalRequests object it owns. Every operation may be called from any
// host thread, several at once, and none is called while ExternalRequests
// holds its lock. The sends block until the host's send callback returns.
#pragma once

#include <string>

#include "store/cloud/CloudProperties.h"
#include "sync/prefs/PreferencesData.h"

class ExternalRequestServices {
 public:
  virtual ~ExternalRequestServices() = default;

  // --- The panel's state -------------------------------------------------------

  // True when signed in, the engine runs and the panel is not frozen; else
  // false with the first failing test's error id and text.
  virtual bool isTessalyOperationalEx(std::string& errorId, std::string& errorText) = 0;
  // The active cloud's id, "" when it is not in the current cloud list.
  virtual std::string activeCloudId() = 0;
  // Whether `cloudId` is a cloud of the current list; the empty id is none.
  virtual bool isKnownCloud(const std::string& cloudId) = 0;
  // The clouds of the current list, ordered by id.
  virtual CloudList getCloudDataList() = 0;
  // The cloud's preference record; a cloud without one gets the default
  // record ("off", no folder), which is kept.
  virtual CloudPreferenceRecord cloudPreference(const std::string& cloudId) = 0;

  // --- Sync changes ------------------------------------------------------------

  // Turns the cloud's sync on, or off with its job forgotten, on behalf of
  // the applet `trigger`. The engine's answer comes later.
  virtual void enableSync(const std::string& cloudId, const std::string& trigger) = 0;
  virtual void disableSync(const std::string& cloudId, const std::string& trigger) = 0;

  // --- The command center ------------------------------------------------------

  // Asynchronous sends through the processor's command-center client; false
  // when there is no client yet or the message name is empty.
  virtual bool sendMessageToCmdCntr(const std::string& message, const std::string& xmlData,
                                    const std::string& targetId, const std::string& targetVersion,
                                    const std::string& targetInstanceId) = 0;
  virtual bool sendBroadcastMessage(const std::string& message, const std::string& xmlData) = 0;
};
