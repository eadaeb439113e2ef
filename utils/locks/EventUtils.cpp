/*
 * Turns calls on an opaque handle into calls on the heap-allocated YarrowEventsIntl behind it.
 * CreateEvnt allocates that object and DestroyEvent deletes it, so the handle dangles afterwards.
 * Operations that take a handle test it for null before using the object.
 */
#include "utils/locks/EventUtils.h"

#include <new>

#include "utils/locks/YarrowEventsIntl.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {

namespace {
constexpr const char* kComponent = "YarrowEvents";

YarrowEventsIntl* AsEvent(Yarrow_Event_t event) { return static_cast<YarrowEventsIntl*>(event); }
}  // namespace

Yarrow_Event_t EventUtils::CreateEvnt() {
  YarrowEventsIntl* event = new (std::nothrow) YarrowEventsIntl();
  // The null test runs first, so CreateEvntIntl is not called after a failed allocation; deleting
  // null does nothing.
  if (event == nullptr || event->CreateEvntIntl() != 0) {
    delete event;
    Log(nullptr, kLogWarning, kComponent, "", "Failed in CreateEvnt");
    return nullptr;
  }
  // A fresh object counts as signalled; without this reset the first wait would return 0 at once.
  event->ResetEvntIntl();
  return event;
}

void EventUtils::SetEvnt(Yarrow_Event_t event) {
  if (event == nullptr) {
    Log(nullptr, kLogError, kComponent, "", "NULL Yarrow_Event_t object passed in SetEvnt ");
    return;
  }
  AsEvent(event)->SetEvntIntl();
}

int32_t EventUtils::WaitforEvent(Yarrow_Event_t event, long long milliseconds) {
  if (event == nullptr) {
    Log(nullptr, kLogError, kComponent, "", "NULL Yarrow_Event_t object passed in WaitforEvent ");
    return kWaitFailed;
  }
  return AsEvent(event)->WaitforEvntIntl(milliseconds);
}

void EventUtils::ResetEvnt(Yarrow_Event_t event) {
  if (event == nullptr) {
    Log(nullptr, kLogError, kComponent, "", "NULL Yarrow_Event_t object passed in ResetEvnt ");
    return;
  }
  AsEvent(event)->ResetEvntIntl();
}

int32_t EventUtils::DestroyEvent(Yarrow_Event_t event) {
  if (event == nullptr) {
    Log(nullptr, kLogError, kComponent, "", "NULL Yarrow_Event_t object passed in DestroyEvent ");
    return -1;
  }
  // Deleting through void* would not run the destructor, so the typed pointer is needed.
  YarrowEventsIntl* object = AsEvent(event);
  object->CloseHandleIntl();
  delete object;
  return 0;
}

}  // namespace YarrowUtils
