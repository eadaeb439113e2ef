// Test tooling: the applet object that GetMessageManager supplies to the
// framework's own tests, with handlers that the tests register.
#pragma once

#include <atomic>
#include <string>

#include "applet/runtime/AppletMessageManager.h"

class TestApplet : public AppletMessageManager {
 public:
  using AppletMessageManager::mFunctionMapper;
  using AppletMessageManager::mFunctionMessageObjectMapper;
  using AppletMessageManager::registerMessageObjectHandler;
  using AppletMessageManager::registerPayloadHandler;

  // The process-wide test applet returned by GetMessageManager unless a test
  // has put one of its own in its place.
  static TestApplet& Instance();

  // Makes `applet` the one GetMessageManager returns while the object lives,
  // so that a test starts from a fresh applet.
  class ScopedCurrent {
   public:
    explicit ScopedCurrent(TestApplet& applet) { current().store(&applet); }
    ~ScopedCurrent() { current().store(nullptr); }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;
  };
  static std::atomic<TestApplet*>& current() {
    static std::atomic<TestApplet*> applet{nullptr};
    return applet;
  }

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
