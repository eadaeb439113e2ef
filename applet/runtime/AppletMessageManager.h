// The base class of the applet object that the host's entry functions drive.
//
// It reads the applet's identity from the start-up arguments, keeps the host
// gateway, dispatches every incoming message by its name through two static
// handler maps, and sends messages to the host, its container, the process
// container, other applets and the parent applet. The panel's controller
// derives from it and registers its handlers during its initialize; a bare
// AppletMessageManager answers every message as unknown.
//
// Threads: the host may call processMessage on several threads at once. The
// handler maps and the identity are written during initialize, before the
// host sends any message, and only read afterwards (the derived class freezes
// the maps when its registration is done), so dispatch takes no lock;
// handlers guard their own state. The send operations may run on any thread
// and block until the host's send callback returns.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "applet/message/AppletMessageOutput.h"
#include "applet/message/MessageObject.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "tessaly/applet.h"

class AppletMessageManager;

// One entry of a handler map: a member function of some class and the object
// it runs on. A null target means the applet that dispatches the message.
// `Argument` is what the handler takes: the payload text or the whole message.
// Entries are made by the typed registration helpers of AppletMessageManager.
template <typename Argument>
struct AppletHandlerEntry {
  // Runs the handler on `dispatcher` (null target) or on the target; false
  // when the dispatching applet is not of the handler's class.
  std::function<bool(AppletMessageManager& dispatcher, const Argument& argument, AppletMessageOutput& out)>
      invoke;
  const void* target = nullptr;
};

class AppletMessageManager {
 public:
  using PayloadHandlerEntry = AppletHandlerEntry<std::string>;
  using MessageObjectHandlerEntry = AppletHandlerEntry<MessageObject>;

  AppletMessageManager();
  AppletMessageManager(const AppletMessageManager&) = delete;
  AppletMessageManager& operator=(const AppletMessageManager&) = delete;
  // Releases the members; touches neither the handler maps nor the extra
  // instances.
  virtual ~AppletMessageManager();

  // Registers the host with the gateway, hands the host's log callback to the
  // utility library, and reads appletID, appletVersion, appletInstanceID,
  // appletDIR and isHighDPI ("1" is true) from "//CommandLineArguments/...".
  // A start-up text that does not parse (also one cut short) leaves the
  // identity as it was and isHighDPI false.
  // Returns 1. Call before the host sends any message; calling it again
  // re-registers the host and re-reads the identity.
  virtual int32_t initialize(const char* arguments, const InitializationStructure* init);
  // Deletes every extra instance and returns 0; `text` is not used.
  virtual int32_t finalize(const char* text);
  // Dispatches by name, in this order: the payload map's entry bound to this
  // applet, the payload map's entry bound to another object, the
  // message-object map's entry bound to this applet. When one ran, its reply
  // replaces `out` and the result is true. Otherwise the name is logged as
  // "MethodNotFound" (level 20), `out` is left as it is and the result is
  // false.
  virtual bool processMessage(const std::string& message, const std::string& xmlData,
                              AppletMessageOutput& out, const MessageObject& messageObject);
  virtual ExternalGatewayBase* getExternalGateway();

  // Fills the empty source fields (id, version, instance id) with this
  // applet's own, sends the message through the host and returns the reply
  // ("" without host or reply). Source fields the caller set are kept.
  virtual std::string sendMessage(MessageObject& message);
  virtual std::string sendSyncMessageToCore(const std::string& message, const std::string& xmlData);
  virtual std::string sendAsyncMessageToCore(const std::string& message, const std::string& xmlData);
  virtual std::string sendSyncMessageToContainer(const std::string& message, const std::string& xmlData);
  virtual std::string sendAsyncMessageToContainer(const std::string& message, const std::string& xmlData);
  virtual std::string sendSyncMessageToProcessExe(const std::string& message, const std::string& xmlData);
  virtual std::string sendAsyncMessageToProcessExe(const std::string& message, const std::string& xmlData,
                                                   bool mainThread);
  virtual std::string sendSyncMessageToApplet(const std::string& targetID, const std::string& targetVersion,
                                              const std::string& message, const std::string& xmlData);
  virtual std::string sendAsyncMessageToApplet(const std::string& targetID, const std::string& targetVersion,
                                               const std::string& message, const std::string& xmlData);
  // Sends a copy of the message addressed to the parent applet (its target
  // type kept). The parent's name and version are asked of the host once
  // ("GetAppletRelation") and kept; while the host's answer names no parent
  // the next send asks again, and the message goes out with an empty target.
  virtual std::string sendMessageToParent(const MessageObject& message);
  // A new "Applet" message with the name, payload and async flag, sent with
  // the object form.
  virtual std::string sendMessageToParent(const std::string& message, const std::string& xmlData,
                                          bool isAsync);
  // A new applet instance for getInstance, or null; the base returns null.
  virtual AppletMessageManager* createInstance();

  // Asks the host to load an applet. True when the answer names an instance
  // ("//instanceID"), which is then stored in `instanceID`.
  bool LoadApplet(const std::string& appletID, const std::string& appletVersion, std::string& instanceID);
  // Asks the host to unload an applet instance; true when it answers "true".
  bool UnloadApplet(const std::string& appletID, const std::string& appletVersion,
                    const std::string& instanceID);
  // The applet's resource folder: appletDIR/<last component of appletDIR>
  // "UI.bundle/Contents/Resources" when that exists, else appletDIR/"resource";
  // "" when appletDIR is empty.
  std::string getResourceDir() const;

  // The extra instance registered under `instanceID`. Without it: null when
  // `create` is false, else a new instance from the process-wide applet's
  // createInstance, registered under `instanceID` (a fresh GUID when that is
  // empty) and given that key as its instance id; null when createInstance
  // gives none. Instances are not to be removed while messages to them are
  // being dispatched.
  static AppletMessageManager* getInstance(const std::string& instanceID, bool create);
  // Deletes and unregisters the instance; false when there is none.
  static bool removeInstance(const std::string& instanceID);
  static bool removeInstance(AppletMessageManager* instance);

  const std::string& getAppletID() const { return appletID; }
  const std::string& getAppletVersion() const { return appletVersion; }
  const std::string& getAppletInstanceID() const { return appletInstanceID; }
  const std::string& getAppletDIR() const { return appletDIR; }
  bool getIsHighDPI() const { return isHighDPI; }

 protected:
  // Typed registration. Each adds the entry for `name` to its map and returns
  // true; it refuses (logs at level 50, changes nothing, returns false) a
  // name already present in either map, and every registration once the maps
  // are frozen. Register during initialize, after the base's initialize has
  // run; the maps are only read afterwards.
  //
  // A handler of the applet class itself, run on the dispatching applet.
  template <class Applet>
  static bool registerPayloadHandler(const std::string& name,
                                     AppletMessageOutput (Applet::*handler)(const std::string& xmlData));
  // A handler run on the given object, which must outlive the registration.
  template <class Target>
  static bool registerPayloadHandler(const std::string& name,
                                     AppletMessageOutput (Target::*handler)(const std::string& xmlData),
                                     Target& target);
  template <class Applet>
  static bool registerMessageObjectHandler(
      const std::string& name, AppletMessageOutput (Applet::*handler)(const MessageObject& message));
  // Entries of the message-object map that name another object are kept but
  // never served: such a name is answered as unknown.
  template <class Target>
  static bool registerMessageObjectHandler(
      const std::string& name, AppletMessageOutput (Target::*handler)(const MessageObject& message),
      Target& target);

  // Ends registration for the life of the process: from now on the maps are
  // only read, so dispatch on any thread needs no lock.
  static void freezeHandlerMaps() { mHandlerMapsFrozen.store(true, std::memory_order_release); }
  static bool handlerMapsFrozen() { return mHandlerMapsFrozen.load(std::memory_order_acquire); }

  // Message name (compared bytewise) to handler. Filled by the derived class
  // during initialize, read by every dispatch.
  static std::map<std::string, PayloadHandlerEntry> mFunctionMapper;
  static std::map<std::string, MessageObjectHandlerEntry> mFunctionMessageObjectMapper;
  // Set by freezeHandlerMaps; the framework's own tests clear it with the maps.
  static std::atomic<bool> mHandlerMapsFrozen;

  bool isHighDPI = false;
  std::string appletID;
  std::string appletVersion;
  std::string appletInstanceID;
  std::string appletDIR;
  ExternalGatewayBase gateway;

 private:
  // Inserts `entry` under `name` into `map` unless the name is taken in
  // either map or the maps are frozen (see the registration helpers).
  template <class Argument>
  static bool addHandler(std::map<std::string, AppletHandlerEntry<Argument>>& map, const std::string& name,
                         AppletHandlerEntry<Argument> entry);
  // Whether `name` may still be registered; logs the refusal when not. Call
  // with mRegistrationMutex held.
  static bool mayRegister(const std::string& name);
  static std::mutex mRegistrationMutex;

  template <class Applet, class Argument>
  static AppletHandlerEntry<Argument> MakeSelfEntry(AppletMessageOutput (Applet::*handler)(const Argument&));
  template <class Target, class Argument>
  static AppletHandlerEntry<Argument> MakeTargetEntry(AppletMessageOutput (Target::*handler)(const Argument&),
                                                      Target& target);

  // Extra applet instances by instance id, owned. Guarded by
  // mInstancesMutex; mInstanceCount lets every dispatch skip the lock while
  // no extra instance exists (always, in this program).
  static std::map<std::string, std::unique_ptr<AppletMessageManager>> mInstances;
  static std::mutex mInstancesMutex;
  static std::atomic<size_t> mInstanceCount;

  // Fills the parent cache when it is empty; returns the cached pair.
  std::pair<std::string, std::string> parentRelation();

  // The parent applet's id and version, asked of the host on the first send
  // to the parent. Guarded by parentMutex; the host is asked without holding
  // it, so a send callback may re-enter the applet.
  std::mutex parentMutex;
  std::string parentName;
  std::string parentVersion;
};

template <class Applet, class Argument>
AppletHandlerEntry<Argument> AppletMessageManager::MakeSelfEntry(
    AppletMessageOutput (Applet::*handler)(const Argument&)) {
  static_assert(std::is_base_of_v<AppletMessageManager, Applet>,
                "a handler without target object must be a member of an applet class");
  AppletHandlerEntry<Argument> entry;
  entry.invoke = [handler](AppletMessageManager& dispatcher, const Argument& argument,
                           AppletMessageOutput& out) {
    Applet* applet = dynamic_cast<Applet*>(&dispatcher);
    if (applet == nullptr) {
      return false;
    }
    out = (applet->*handler)(argument);
    return true;
  };
  return entry;
}

template <class Target, class Argument>
AppletHandlerEntry<Argument> AppletMessageManager::MakeTargetEntry(
    AppletMessageOutput (Target::*handler)(const Argument&), Target& target) {
  AppletHandlerEntry<Argument> entry;
  Target* object = &target;
  entry.invoke = [handler, object](AppletMessageManager&, const Argument& argument,
                                   AppletMessageOutput& out) {
    out = (object->*handler)(argument);
    return true;
  };
  entry.target = object;
  return entry;
}

template <class Argument>
bool AppletMessageManager::addHandler(std::map<std::string, AppletHandlerEntry<Argument>>& map,
                                      const std::string& name, AppletHandlerEntry<Argument> entry) {
  std::lock_guard<std::mutex> lock(mRegistrationMutex);
  if (!mayRegister(name)) {
    return false;
  }
  map.emplace(name, std::move(entry));
  return true;
}

template <class Applet>
bool AppletMessageManager::registerPayloadHandler(
    const std::string& name, AppletMessageOutput (Applet::*handler)(const std::string&)) {
  return addHandler(mFunctionMapper, name, MakeSelfEntry(handler));
}

template <class Target>
bool AppletMessageManager::registerPayloadHandler(const std::string& name,
                                                  AppletMessageOutput (Target::*handler)(const std::string&),
                                                  Target& target) {
  return addHandler(mFunctionMapper, name, MakeTargetEntry(handler, target));
}

template <class Applet>
bool AppletMessageManager::registerMessageObjectHandler(
    const std::string& name, AppletMessageOutput (Applet::*handler)(const MessageObject&)) {
  return addHandler(mFunctionMessageObjectMapper, name, MakeSelfEntry(handler));
}

template <class Target>
bool AppletMessageManager::registerMessageObjectHandler(
    const std::string& name, AppletMessageOutput (Target::*handler)(const MessageObject&), Target& target) {
  return addHandler(mFunctionMessageObjectMapper, name, MakeTargetEntry(handler, target));
}
