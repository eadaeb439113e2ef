// The UI applet's session as the controller sees it: its "Init" with the
// "INIT" view that answers it and the re-sending of what the UI lost while
// it was closed, its "OnUIQuit", the panel's visibility ("ShowView"), the
// messages to the UI applet, and the bookkeeping of the UI instances.
//
// Threads: every operation runs on host threads, several at once. The flags
// are atomics; the instance ids are read and written only under `mutex`, a
// leaf held just while they are, never across a send or a call of the
// services.
#pragma once

#include <mutex>
#include <set>
#include <string>

#include "panel/core/ProcessorState.h"
#include "panel/ui/UISessionServices.h"

class UISession {
 public:
  // `services` is the processor that owns this object; it must outlive it.
  explicit UISession(UISessionServices& services) : services(services) {}

  UISession(const UISession&) = delete;
  UISession& operator=(const UISession&) = delete;

  // The UI lifecycle and engine-process flags. Atomics, read by every
  // concern.
  UiFlags& flags() { return uiFlags; }

  // "Init": false (nothing changes, nothing is sent) for a payload that is
  // not XML. Else the instance ("//uiInstanceID") is listed and the UI
  // marked started before the "INIT" view goes out, so that a UI that
  // answers at once, or quits while it is sent, finds both; then what the UI
  // lost while it was closed is sent again ("//reloadData" exactly "true"
  // also resends the views).
  bool init(const std::string& xmlData);
  // The "INIT" payload; consumes uiQuitSeen when it reports on the wait for
  // the active cloud.
  std::string initView();
  // "OnUIQuit" of the instance `instanceId`: forgets what the UI was shown,
  // clears panelVisible and uiInitialized and takes the instance off the
  // list (an unknown id changes the list in nothing).
  void quit(const std::string& instanceId);
  // "ShowView": "//isvisible" exactly "1" shows the panel, anything else
  // hides it; the payload goes on to the parent applet.
  void showView(const std::string& xmlData);

  // Sends a message to the UI applet once it has started (asynchronously
  // when `async`) and returns true. Before that the message is dropped, the
  // container is asked to launch the UI unless the desktop installer is
  // running, and the result is false.
  bool sendToUI(const std::string& message, const std::string& xml, bool async);

  // The UI instances that sent "Init" and have not quit since.
  bool hasInstance(const std::string& instanceId);
  bool hasAnyInstance();
  void addInstance(const std::string& instanceId);
  void removeInstance(const std::string& instanceId);
  // At sign-out.
  void forgetInstances();
  size_t instanceCount();

 private:
  // The "INIT" view's sync preference: "on" when a listed cloud is on, else
  // "paused" when one is paused, else "off".
  std::string combinedSyncPreference();
  // Sends again what the UI lost while it was closed.
  void restoreAfterInit(bool reload);

  UISessionServices& services;
  UiFlags uiFlags;
  std::mutex mutex;
  std::set<std::string> instanceIds;
};
