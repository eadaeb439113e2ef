// Test tooling: the applet object that GetMessageManager supplies to the
// framework's own tests, with handlers that the tests register.
#pragma once

#include <string>

#include "applet/runtime/AppletMessageManager.h"

class TestApplet : public AppletMessageManager {
 public:
  using AppletMessageManager::mFunctionMapper;
  using AppletMessageManager::mFunctionMessageObjectMapper;
  using AppletMessageManager::registerMessageObjectHandler;
  using AppletMessageManager::registerPayloadHandler;

  // The process-wide test applet returned by GetMessageManager.
  static TestApplet& Instance();

  using AppletMessageManager::freezeHandlerMaps;

  // Removes every registered handler and opens registration again.
  static void ClearHandlers() {
    mFunctionMapper.clear();
    mFunctionMessageObjectMapper.clear();
    mHandlerMapsFrozen.store(false);
  }

  // When set, createInstance makes new TestApplets (the base makes none).
  static inline bool createsInstances = false;
  AppletMessageManager* createInstance() override {
    return createsInstances ? new TestApplet() : AppletMessageManager::createInstance();
  }

  AppletMessageOutput Echo(const std::string& xmlData) { return AppletMessageOutput(xmlData); }
  AppletMessageOutput Succeed(const std::string&) { return AppletMessageOutput::Constant("Success"); }
  AppletMessageOutput Sender(const MessageObject& message) { return AppletMessageOutput(message.sourceID); }
  AppletMessageOutput Throw(const std::string&);
  // Parses the payload and answers with the text of "//message/value".
  AppletMessageOutput Value(const std::string& xmlData);
  // Asks the applet "Peer" through the host and answers with its reply.
  AppletMessageOutput Relay(const MessageObject& message) {
    return AppletMessageOutput(sendSyncMessageToApplet("Peer", "1.0", "Ask", message.xmlData));
  }
  // Sends the payload to the parent applet and answers with the reply.
  AppletMessageOutput ToParent(const std::string& xmlData) {
    return AppletMessageOutput(sendMessageToParent("Up", xmlData, false));
  }
  // "singleton" for the process-wide applet, else this instance's id.
  AppletMessageOutput WhoAmI(const std::string&) {
    return AppletMessageOutput(this == &Instance() ? std::string("singleton") : getAppletInstanceID());
  }
};
