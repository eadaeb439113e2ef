// Waitable auto-reset events.
#pragma once

#include <cstdint>

// A handle to an event made by YarrowUtils::EventUtils::CreateEvnt, owned by
// the caller until YarrowUtils::EventUtils::DestroyEvent. Null means no event.
typedef void* Yarrow_Event_t;

namespace YarrowUtils {

// Static operations on auto-reset events. A set event stays signalled until
// exactly one wait consumes it; setting a signalled event changes nothing.
// Any thread may call any operation; the caller makes sure no thread waits
// on, or will later use, an event it destroys. A null handle is logged
// (level 50, component "YarrowEvents") and otherwise ignored.
class EventUtils {
 public:
  // A new, unsignalled event, or null after logging when it cannot be made.
  static Yarrow_Event_t CreateEvnt();

  // Signals the event: one waiter is released, or the next wait returns at
  // once.
  static void SetEvnt(Yarrow_Event_t event);

  // Waits until the event is signalled or `milliseconds` have passed; -1 waits
  // without limit. Returns 0 when signalled (the same wait resets the event),
  // 1 on time-out, 2 for a null event, a failed wait or a negative time-out
  // other than -1 on an unsignalled event.
  static int32_t WaitforEvent(Yarrow_Event_t event, long long milliseconds);

  // Marks the event unsignalled.
  static void ResetEvnt(Yarrow_Event_t event);

  // Frees the event. Returns 0, or -1 for a null handle.
  static int32_t DestroyEvent(Yarrow_Event_t event);
};

}  // namespace YarrowUtils
