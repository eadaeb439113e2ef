// Dispatch of incoming messages by name to the registered handlers.
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/AppletMessageManager.h"

std::map<std::string, AppletMessageManager::PayloadHandlerEntry> AppletMessageManager::mFunctionMapper;
std::map<std::string, AppletMessageManager::MessageObjectHandlerEntry>
    AppletMessageManager::mFunctionMessageObjectMapper;
std::atomic<bool> AppletMessageManager::mHandlerMapsFrozen{false};
std::mutex AppletMessageManager::mRegistrationMutex;

bool AppletMessageManager::mayRegister(const std::string& name) {
  if (mHandlerMapsFrozen.load(std::memory_order_acquire)) {
    AppletLog::Write(AppletLog::kError, "AppletMessageManager", "",
                     "Handler for %s refused: registration is over", name.c_str());
    return false;
  }
  if (mFunctionMapper.count(name) != 0 || mFunctionMessageObjectMapper.count(name) != 0) {
    AppletLog::Write(AppletLog::kError, "AppletMessageManager", "",
                     "Handler for %s refused: already registered", name.c_str());
    return false;
  }
  return true;
}

bool AppletMessageManager::processMessage(const std::string& message, const std::string& xmlData,
                                          AppletMessageOutput& out, const MessageObject& messageObject) {
  auto payloadEntry = mFunctionMapper.find(message);
  if (payloadEntry != mFunctionMapper.end() && payloadEntry->second.invoke &&
      payloadEntry->second.invoke(*this, xmlData, out)) {
    return true;
  }
  if (payloadEntry == mFunctionMapper.end()) {
    auto objectEntry = mFunctionMessageObjectMapper.find(message);
    if (objectEntry != mFunctionMessageObjectMapper.end() && objectEntry->second.target == nullptr &&
        objectEntry->second.invoke && objectEntry->second.invoke(*this, messageObject, out)) {
      return true;
    }
  }
  AppletLog::Write(AppletLog::kTrace, "AppletMessageManager", "MethodNotFound",
                   "WARN: %s message is not defined", message.c_str());
  return false;
}
