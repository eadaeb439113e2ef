// What the local store needs from the applet that owns it. The panel's
// message processor implements this interface; the store never reaches the
// processor in any other way.
#pragma once

#include <string>

#include "applet/analytics/AnalyticsEvents.h"

class StoreServices {
 public:
  // Sends `event` to the host's analytics applet (its RQX form, then its
  // ingest form, which adds attributes to the event). The store does not look
  // at the result. May be called on any thread, with the store lock held.
  virtual bool sendAnalyticsEvent(Analytics::RQXEvent& event) = 0;

  // Sends the panel's file-sync ingest event with `type`, `subtype` and
  // `value` (the processor's sendFileSyncIngestEvent). The store does not
  // look at the result. Until the panel's services provide it, nothing is
  // sent and the answer is false.
  virtual bool sendFileSyncIngestEvent(const std::string& /*type*/, const std::string& /*subtype*/,
                                       const std::string& /*value*/) {
    return false;
  }

 protected:
  ~StoreServices() = default;
};
