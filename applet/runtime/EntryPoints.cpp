// The entry functions the host calls. Each one catches everything: no
// exception leaves the applet through them.
#include <exception>

#include "applet/message/AppletMessageOutput.h"
#include "applet/message/MessageObject.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/AppletMessageManager.h"
#include "tessaly/applet.h"

namespace {
// These texts have static storage, so the host can read the returned pointer after the call and
// has nothing to release.
constexpr const char kInvalidArguments[] = "InvalidArguments";
constexpr const char kFailure[] = "Failure";
}  // namespace

extern "C" int32_t initialize(const char* arguments, const InitializationStructure* init) {
  if (arguments == nullptr || init == nullptr) {
    return 0;
  }
  try {
    // Installed before anything else, so that the failures caught below can already be logged.
    AppletLog::SetLogFunction(init->logMessage);
    AppletLog::Write(AppletLog::kInfo, "", "", "Initialize called: %s", arguments);
    AppletMessageManager* applet = GetMessageManager();
    return applet != nullptr ? applet->initialize(arguments, init) : 0;
  } catch (const std::exception& error) {
    AppletLog::Write(AppletLog::kError, "", "", "Initialize failed: %s", error.what());
  } catch (...) {
    AppletLog::Write(AppletLog::kError, "", "", "Initialize failed");
  }
  return 0;
}

extern "C" const char* processMessage(const MessageStruct* record, TessalyReleaseFunction* releaseSlot) {
  // Cleared first, so the early return below cannot leave an old release function in the caller's
  // slot.
  if (releaseSlot != nullptr) {
    *releaseSlot = nullptr;
  }
  if (!MessageObject::IsValidMessageStruct(record)) {
    return kInvalidArguments;
  }
  try {
    MessageObject message(*record);
    AppletMessageOutput output;
    // Looks up without creating. An instance ID that matches nothing falls back to the main
    // applet.
    AppletMessageManager* applet = AppletMessageManager::getInstance(message.targetInstanceID, false);
    if (applet == nullptr) {
      applet = GetMessageManager();
    }
    if (applet != nullptr) {
      // The result is not checked: for an unhandled message the host receives the output as it was
      // constructed.
      applet->processMessage(message.message, message.xmlData, output, message);
    }
    return output.GetOutput(releaseSlot);
  } catch (const std::exception& error) {
    // Reads the name from the record, because the message object no longer exists in this handler.
    AppletLog::Write(AppletLog::kError, "", "", "Message %s failed: %s", record->message, error.what());
  } catch (...) {
    AppletLog::Write(AppletLog::kError, "", "", "Message %s failed", record->message);
  }
  // Cleared again in case the slot was filled before the exception; the constant returned here
  // must not be released.
  if (releaseSlot != nullptr) {
    *releaseSlot = nullptr;
  }
  return kFailure;
}

// A null text returns 0 without reaching the applet, so its own clean-up does not run.
extern "C" int32_t finalize(const char* text) {
  if (text == nullptr) {
    return 0;
  }
  try {
    AppletLog::Write(AppletLog::kInfo, "", "", "Finalize called: %s", text);
    AppletMessageManager* applet = GetMessageManager();
    return applet != nullptr ? applet->finalize(text) : 0;
  } catch (...) {
    AppletLog::Write(AppletLog::kError, "", "", "Finalize failed");
  }
  return 0;
}
