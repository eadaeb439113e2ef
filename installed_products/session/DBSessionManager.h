// The registry of open sessions of the installed-products library: one for
// the process, created on first use and never destroyed. A session is found
// by the address of its id text, never by the text itself.
//
// An id text is never freed: a closed session's id stays allocated (and
// retired) until the process ends, so that its address can never name a
// later session; closing an old id again answers "unknown session".
//
// The registry's mutex guards its map and the retired ids only. It is never
// held while a session works (opens, queries, edits, closes its database).
// Every call holds the session it found alive until it returns: a close that
// comes while another thread's call runs on the same session removes it from
// the registry at once, and the session is destroyed (its connection closed,
// its pools freed) when that last call returns.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "installed_products/session/ZQKELDBSession.h"

namespace KELWrapper {

class DBSessionManager {
 public:
  static DBSessionManager& getInstance();

  // Opens a session; on success registers it and sets *outId to its new id
  // text (owned by the registry). On failure nothing is registered and
  // *outId is unchanged.
  int createSession(DBOpenMode mode, const char** outId);
  // The session registered under exactly this pointer, or null. The caller's
  // reference keeps it alive past a concurrent close.
  std::shared_ptr<ZQKELDBSession> getSession(const char* id);
  bool isSessionActive(const char* id) { return getSession(id) != nullptr; }
  // Takes the session out of the registry and retires its id; the session is
  // destroyed once no call holds it any more. False for an unknown id.
  bool removeSession(const char* id);

 private:
  DBSessionManager() = default;

  std::mutex sessionsLock;
  std::map<const char*, std::shared_ptr<ZQKELDBSession>> sessions;
  // The ids of closed sessions, kept allocated so that no address is reused.
  std::vector<std::unique_ptr<char[]>> retiredIds;
};

std::shared_ptr<ZQKELDBSession> getZQKELSession(const char* id);
// The session's communicator, or null for an unknown session. Only for a
// caller that holds the session by other means.
KELDBCommunicator* getKELDBCommunicator(const char* id);

}  // namespace KELWrapper
