// Identity, lifecycle, extra instances and host applet management of the
// applet base class.
#include "applet/runtime/AppletMessageManager.h"

#include "utils/files/FileUtils.h"
#include "utils/logging/Logging.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

namespace {

// The "<applet/>" document of the load and unload requests; "" when it
// cannot be built.
std::string AppletDocument(const std::string& appletID, const std::string& appletVersion,
                           const std::string& instanceID) {
  YarrowUtils::XmlPayload document("<applet></applet>");
  document.attribute("appletID", appletID)
      .attribute("appletVersion", appletVersion)
      .attribute("instanceID", instanceID);
  return document.text();
}

}  // namespace

std::map<std::string, std::unique_ptr<AppletMessageManager>> AppletMessageManager::mInstances;
std::mutex AppletMessageManager::mInstancesMutex;
std::atomic<size_t> AppletMessageManager::mInstanceCount{0};

AppletMessageManager::AppletMessageManager() = default;
AppletMessageManager::~AppletMessageManager() = default;

int32_t AppletMessageManager::initialize(const char* arguments, const InitializationStructure* init) {
  gateway.registerHost(init);
  YarrowUtils::SetLogger(init != nullptr ? reinterpret_cast<void*>(init->logMessage) : nullptr, nullptr);

  // A text that does not parse gives no values at all: the parser keeps what
  // it read before the error, and a truncated text must not set the identity.
  YarrowUtils::XMLParser2 document;
  std::string highDPI;
  if (document.initWithXMLString(arguments != nullptr ? arguments : "")) {
    document.stringValueForXQuery("//CommandLineArguments/appletID", appletID);
    document.stringValueForXQuery("//CommandLineArguments/appletVersion", appletVersion);
    document.stringValueForXQuery("//CommandLineArguments/appletInstanceID", appletInstanceID);
    document.stringValueForXQuery("//CommandLineArguments/appletDIR", appletDIR);
    document.stringValueForXQuery("//CommandLineArguments/isHighDPI", highDPI);
  }
  isHighDPI = highDPI == "1";
  return 1;
}

int32_t AppletMessageManager::finalize(const char* /*text*/) {
  std::map<std::string, std::unique_ptr<AppletMessageManager>> instances;
  {
    std::lock_guard<std::mutex> lock(mInstancesMutex);
    instances.swap(mInstances);
    mInstanceCount.store(0, std::memory_order_release);
  }
  return 0;  // `instances` deletes every extra instance here, outside the lock
}

ExternalGatewayBase* AppletMessageManager::getExternalGateway() { return &gateway; }

AppletMessageManager* AppletMessageManager::createInstance() { return nullptr; }

AppletMessageManager* AppletMessageManager::getInstance(const std::string& instanceID, bool create) {
  if (!create && mInstanceCount.load(std::memory_order_acquire) == 0) {
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(mInstancesMutex);
    auto found = mInstances.find(instanceID);
    if (found != mInstances.end()) {
      return found->second.get();
    }
  }
  if (!create) {
    return nullptr;
  }
  // Asked outside the lock: createInstance is the derived class's own code.
  std::unique_ptr<AppletMessageManager> instance(GetMessageManager()->createInstance());
  if (!instance) {
    return nullptr;
  }
  std::string key = instanceID;
  if (key.empty() && !StringUtils::GUIDString(key)) {
    key.clear();
  }
  std::lock_guard<std::mutex> lock(mInstancesMutex);
  if (key.empty()) {
    key = std::to_string(mInstances.size());
  }
  auto [slot, inserted] = mInstances.emplace(key, nullptr);
  if (!inserted) {
    return slot->second.get();  // registered meanwhile by another thread
  }
  instance->appletInstanceID = key;
  slot->second = std::move(instance);
  mInstanceCount.store(mInstances.size(), std::memory_order_release);
  return slot->second.get();
}

bool AppletMessageManager::removeInstance(const std::string& instanceID) {
  std::unique_ptr<AppletMessageManager> removed;
  {
    std::lock_guard<std::mutex> lock(mInstancesMutex);
    auto found = mInstances.find(instanceID);
    if (found == mInstances.end()) {
      return false;
    }
    removed = std::move(found->second);
    mInstances.erase(found);
    mInstanceCount.store(mInstances.size(), std::memory_order_release);
  }
  return true;
}

bool AppletMessageManager::removeInstance(AppletMessageManager* instance) {
  return instance != nullptr && removeInstance(instance->appletInstanceID);
}

bool AppletMessageManager::LoadApplet(const std::string& appletID, const std::string& appletVersion,
                                      std::string& instanceID) {
  const std::string reply =
      sendSyncMessageToCore("LoadApplet", AppletDocument(appletID, appletVersion, instanceID));
  YarrowUtils::XMLParser2 answer;
  if (!answer.initWithXMLString(reply)) {
    return false;
  }
  std::string loaded;
  if (!answer.stringValueForXQuery("//instanceID", loaded)) {
    return false;
  }
  instanceID = loaded;
  return true;
}

bool AppletMessageManager::UnloadApplet(const std::string& appletID, const std::string& appletVersion,
                                        const std::string& instanceID) {
  return sendSyncMessageToCore("UnloadApplet", AppletDocument(appletID, appletVersion, instanceID)) == "true";
}

std::string AppletMessageManager::getResourceDir() const {
  std::string component;
  YarrowUtils::FileUtils::GetFileNameFromPath(appletDIR, component);
  component = StringUtils::Trim(component, "/\\");

  std::string bundleResources = appletDIR;
  if (YarrowUtils::FileUtils::AppendPath(bundleResources, component + "UI.bundle/Contents/Resources") &&
      YarrowUtils::FileUtils::PathExists(bundleResources)) {
    return bundleResources;
  }
  std::string resources = appletDIR;
  if (!YarrowUtils::FileUtils::AppendPath(resources, "resource")) {
    return std::string();
  }
  return resources;
}
