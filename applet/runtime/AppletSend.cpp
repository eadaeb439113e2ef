// The send operations of the applet base class.
#include "applet/runtime/AppletMessageManager.h"
#include "applet/runtime/TargetTypes.h"
#include "utils/xml/XMLParser2.h"

namespace {

// Sets the fields common to all the send operations. The source fields are left empty on purpose,
// so that sendMessage fills in this applet's identity.
MessageObject NewMessage(const char* targetType, const std::string& message, const std::string& xmlData,
                         bool isAsync) {
  MessageObject object;
  object.targetType = targetType;
  object.message = message;
  object.xmlData = xmlData;
  object.isAsync = isAsync;
  return object;
}

}  // namespace

// Completes the sender's identity in the caller's own object, so the filled fields are still there
// after the call. Each field is judged by itself: a message that arrives with only sourceID
// "Other" keeps it and gains this applet's version and instance ID.
std::string AppletMessageManager::sendMessage(MessageObject& message) {
  if (message.sourceID.empty()) {
    message.sourceID = appletID;
  }
  if (message.sourceVersion.empty()) {
    message.sourceVersion = appletVersion;
  }
  if (message.sourceInstanceID.empty()) {
    message.sourceInstanceID = appletInstanceID;
  }
  return gateway.sendMessageToHost(message);
}

std::string AppletMessageManager::sendSyncMessageToCore(const std::string& message,
                                                        const std::string& xmlData) {
  // A named local is needed because sendMessage takes a reference it can write to.
  MessageObject object = NewMessage(kTargetTypeCore, message, xmlData, false);
  return sendMessage(object);
}

std::string AppletMessageManager::sendAsyncMessageToCore(const std::string& message,
                                                         const std::string& xmlData) {
  // Only the flag differs from the synchronous form. The call still goes through the gateway on
  // this thread and returns whatever string the gateway gives back.
  MessageObject object = NewMessage(kTargetTypeCore, message, xmlData, true);
  return sendMessage(object);
}

std::string AppletMessageManager::sendSyncMessageToContainer(const std::string& message,
                                                             const std::string& xmlData) {
  MessageObject object = NewMessage(kTargetTypeContainer, message, xmlData, false);
  return sendMessage(object);
}

std::string AppletMessageManager::sendAsyncMessageToContainer(const std::string& message,
                                                              const std::string& xmlData) {
  MessageObject object = NewMessage(kTargetTypeContainer, message, xmlData, true);
  return sendMessage(object);
}

std::string AppletMessageManager::sendSyncMessageToProcessExe(const std::string& message,
                                                              const std::string& xmlData) {
  MessageObject object = NewMessage(kTargetTypeProcessExe, message, xmlData, false);
  return sendMessage(object);
}

std::string AppletMessageManager::sendAsyncMessageToProcessExe(const std::string& message,
                                                               const std::string& xmlData, bool mainThread) {
  MessageObject object = NewMessage(kTargetTypeProcessExe, message, xmlData, true);
  // Set separately because NewMessage has no parameter for it; the other send operations leave it
  // at its default.
  object.mainThread = mainThread;
  return sendMessage(object);
}

std::string AppletMessageManager::sendSyncMessageToApplet(const std::string& targetID,
                                                          const std::string& targetVersion,
                                                          const std::string& message,
                                                          const std::string& xmlData) {
  // The target is named by ID and version only; targetInstanceID keeps its default.
  MessageObject object = NewMessage(kTargetTypeApplet, message, xmlData, false);
  object.targetID = targetID;
  object.targetVersion = targetVersion;
  return sendMessage(object);
}

std::string AppletMessageManager::sendAsyncMessageToApplet(const std::string& targetID,
                                                           const std::string& targetVersion,
                                                           const std::string& message,
                                                           const std::string& xmlData) {
  MessageObject object = NewMessage(kTargetTypeApplet, message, xmlData, true);
  object.targetID = targetID;
  object.targetVersion = targetVersion;
  return sendMessage(object);
}

// Returns the parent's name and version, asking the core until a name is known. An empty
// parentName is the mark for "not known yet". A reply with a version but no name is stored and
// returned too, yet the next call asks again and overwrites it.
std::pair<std::string, std::string> AppletMessageManager::parentRelation() {
  {
    std::lock_guard<std::mutex> lock(parentMutex);
    if (!parentName.empty()) {
      // The pair is built before the lock is released, so name and version belong together.
      return {parentName, parentVersion};
    }
  }
  // Asked without the lock held: the host may re-enter the applet from its
  // send callback. Threads that find the cache empty at the same moment each
  // ask; the first answer naming a parent is kept.
  const std::string reply = sendSyncMessageToCore("GetAppletRelation", "");
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  YarrowUtils::XMLParser2::StringMap relation;
  // If the reply is empty or is not XML, the map stays empty and both lookups below yield empty
  // strings instead of an error.
  if (document.initWithXMLString(reply) && document.getRootNode(root)) {
    relation = document.getMapFromNode(root);
  }
  std::string name = relation["relative_name"];
  std::string version = relation["relative_version"];

  std::lock_guard<std::mutex> lock(parentMutex);
  // Checked again because another thread may have stored a parent while this one was waiting for
  // its reply. In that case this thread drops its own answer and returns the stored pair, so all
  // callers agree on one parent.
  if (parentName.empty()) {
    parentName = name;
    parentVersion = version;
  }
  return {parentName, parentVersion};
}

// One call can put two messages on the wire: the relation query, while no parent is known, and
// then the message itself. The target type of the given message is kept.
std::string AppletMessageManager::sendMessageToParent(const MessageObject& message) {
  auto [name, version] = parentRelation();
  // Works on a copy, so the caller's message gains neither target nor source fields and can be
  // sent again.
  MessageObject copy(message);
  // Replaces any target the caller set, even with an empty string when no parent was named.
  copy.targetID = name;
  copy.targetVersion = version;
  return sendMessage(copy);
}

// Builds the message with the applet target type, then leaves the parent lookup to the object
// form.
std::string AppletMessageManager::sendMessageToParent(const std::string& message, const std::string& xmlData,
                                                      bool isAsync) {
  return sendMessageToParent(NewMessage(kTargetTypeApplet, message, xmlData, isAsync));
}
