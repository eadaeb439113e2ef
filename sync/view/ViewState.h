// The panel's view state of one cloud: single-bit values, compared by
// equality and by masks of several bits.
#pragma once

#include <cstdint>

enum OstrelViewState : uint32_t {
  OL_STATE_UNKNOWN = 0,
  OL_STATE_UNDEFINED = 1,
  OL_STATE_NOT_SYNCED = 2,
  OL_STATE_SYNCED = 4,
  OL_STATE_SYNCING = 8,
  OL_STATE_SYNC_PAUSED = 16,
  OL_STATE_SYNC_ERROR = 32,
  OL_STATE_SYNC_OFF = 64,
  OL_STATE_MIGRATING = 128,
  OL_STATE_DISABLED = 256,
  OL_STATE_RESUMING = 512,
};
