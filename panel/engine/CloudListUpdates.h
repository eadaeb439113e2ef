// The UI applet's cloud-list update ("UpdateCloudsInfo"): the active cloud
// and every cloud's sync preference in one message, turned into the cloud
// switch and the job changes; and the refresh of the engine's information
// (transfer rates, quota) for the view.
//
// Threads: any host thread, several at once. The object keeps no state of its
// own between calls; an update blocks its thread for up to 5 s while the
// engine confirms the destruction of the jobs it turned off, plus the waits
// of the job lifecycle. Every sleep goes through the process clock.
#pragma once

#include <string>

#include "panel/engine/CloudListUpdateServices.h"

class CloudListUpdates {
 public:
  // `services` is the processor that owns this object; it must outlive it.
  explicit CloudListUpdates(CloudListUpdateServices& services) : services(services) {}

  CloudListUpdates(const CloudListUpdates&) = delete;
  CloudListUpdates& operator=(const CloudListUpdates&) = delete;

  // The "UpdateCloudsInfo" payload: "//clouds/cloud" elements with the
  // attributes "id", "activeCloud" ("true" for the cloud to make active) and
  // "syncPreference" ("on", "paused", anything else off). Makes the marked
  // cloud active and announces the switch, stores every preference, turns
  // off the jobs of the clouds that are off, waits for their destruction,
  // then creates or re-states the jobs of the others in cloud-id order. When
  // no create request went out, the UI hears at once that the switch is
  // complete; otherwise the create answer tells it. False (nothing changed)
  // when the payload does not parse.
  bool UpdateCloudsInfo(const std::string& xmlData);

  // Asks the engine again for the transfer rates (with `preferences`) and the
  // quota: of `cloudId` when its sync is on, or, for an empty id, of every
  // cloud with a job, in cloud-id order. True.
  bool refreshAllInfoFromKestrun(bool preferences, const std::string& cloudId);

 private:
  CloudListUpdateServices& services;
};
