// What the no-network retry needs of the panel's message processor.
//
// The processor implements this interface and hands it to the OfflineRetry
// it owns. Every operation may be called from any host thread; none is
// called while the retry holds a lock of its own.
#pragma once

#include <set>
#include <string>

class OfflineRetryServices {
 public:
  virtual ~OfflineRetryServices() = default;

  // Asks the host's core "IsOnline" and waits for its reply; true only for
  // the reply "true".
  virtual bool isOnline() = 0;
  // Whether "ShuttingDown" has arrived.
  virtual bool isShuttingDown() = 0;
  // The clouds whose last enable failed for lack of network.
  virtual std::set<std::string> connectivityFailures() = 0;
  // Turns the cloud's sync on again, from "Files", neither resuming nor
  // opening its folder.
  virtual void enableSync(const std::string& cloudId) = 0;
};
