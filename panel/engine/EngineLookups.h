// The panel's look-ups through the sync engine: a cloud's web page (the
// engine answers with its address), a file's local folder (the engine
// answers with its path), the engine's own file-browser menu, the clicks of
// the UI's error-details view, and the engine observer's id.
//
// Everything that comes back is outside input and is opened only in its safe
// form: an address only when it is an http or https URL, and a path only as
// a folder that resolves inside the cloud's sync folder (a file's folder is
// opened, the file is never run).
//
// Threads: every operation runs on host threads, several at once. The only
// state is the observer id, read and written under its own leaf lock, which
// is never held across a send.
#pragma once

#include <mutex>
#include <string>

#include "panel/engine/EngineLookupServices.h"

class EngineLookups {
 public:
  // `services` is the processor that owns the look-ups; it must outlive them.
  explicit EngineLookups(EngineLookupServices& services) : services(services) {}

  EngineLookups(const EngineLookups&) = delete;
  EngineLookups& operator=(const EngineLookups&) = delete;

  // Opens the cloud's sync folder (`path` empty, reported to analytics as
  // "VOVC_FILES_OPEN_FOLDER"), or the folder `path` inside it, or the folder
  // holding the file `path`. True.
  bool openOVFolder(const std::string& cloudId, const std::string& path);
  // Asks the engine for the address of the cloud's page for `action`; the
  // page opens when the engine answers. The action "view" is reported as
  // "VOVC_FILES_LAUNCH_WEBSITE". True.
  bool openOVWebSite(const std::string& cloudId, const std::string& action);
  // openOVWebSite with "viewarchive".
  bool openViewArchieveLink(const std::string& cloudId);

  // The engine's answers and the UI's clicks; each returns true for the reply
  // "Success", false for "Failure".
  // "sync.out.response.job.geturl": an http or https address opens in the
  // browser, or with a target client id through the identity service;
  // false for a payload that is not XML, a status other than "success" or
  // an address of another kind (nothing opens).
  bool GetURLResponseFromKestrun(const std::string& xmlData);
  // "sync.out.response.job.getpath": opens the folder of the path, or the
  // sync folder when the status is not "success"; false only for a payload
  // that is not XML.
  bool GetPathResponseFromKestrun(const std::string& xmlData);
  // "sync.out.notify.job.menuselected": asks for the address of the picked
  // action; false only for a payload that is not XML.
  bool MenuSelectedFromKestrun(const std::string& xmlData);
  // "sync.out.response.observer.create": keeps "/message/observerid" when
  // the payload parses and holds one. True.
  bool ObserverCreateResponseFromKestrun(const std::string& xmlData);

  // An item error of the local copy opens its folder;
  // any other (or a payload that is not XML) the storage-management page.
  // True.
  bool ErrorItemClicked(const std::string& xmlData);
  // Opens the support page. True.
  bool GetHelpClicked();

  // Destroys the engine observer with the stored id
  // ("sync.in.request.observer.destroy"). True.
  bool unRegisteringObserversFromKestrun();

  // The id kept from the observer's answer; "" before one or once forgotten.
  std::string observerId();
  // Forgets it (a new engine, or the user signing out).
  void forgetObserverId();
  // Keeps `id` as if the engine had answered with it (test tooling).
  void setObserverId(const std::string& id);

 private:
  EngineLookupServices& services;
  std::mutex observerMutex;
  std::string observer;  // guarded by observerMutex
};
