// The registry of open sessions of the installed-products library: one for
// the process, created on first use and never destroyed. A session is found
// by the address of its id text, never by the text itself.
//
// Callers of the library are meant to make their calls one at a time; the
// registry still guards its map with one process-wide mutex so that a
// caller that breaks that rule cannot corrupt it. The lock is not held while
// a session opens or closes its database.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "installed_products/session/ZQKELDBSession.h"

namespace KELWrapper {

class DBSessionManager {
 public:
  static DBSessionManager& getInstance();

  // Opens a session; on success registers it and sets *outId to its new id
  // text (owned by the registry). On failure nothing is registered and
  // *outId is unchanged.
  int createSession(DBOpenMode mode, const char** outId);
  // The session registered under exactly this pointer, or null.
  ZQKELDBSession* getSession(const char* id);
  bool isSessionActive(const char* id) { return getSession(id) != nullptr; }
  // Closes and destroys the session and frees its id; nothing for an
  // unknown id.
  void removeSession(const char* id);

 private:
  DBSessionManager() = default;

  std::mutex sessionsLock;
  std::map<const char*, std::unique_ptr<ZQKELDBSession>> sessions;
};

ZQKELDBSession* getZQKELSession(const char* id);
// The session's communicator, or null for an unknown session.
KELDBCommunicator* getKELDBCommunicator(const char* id);

}  // namespace KELWrapper
