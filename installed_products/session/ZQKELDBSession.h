// One open session of the installed-products library: its communicator
// (connection, queries, edits) and the pool of the texts the C functions copy
// for their callers. Owned by the registry (DBSessionManager).
#pragma once

#include <memory>
#include <string>

#include "installed_products/session/KELDBCommunicator.h"
#include "installed_products/session/MemoryManager.h"

namespace KELWrapper {

class ZQKELDBSession {
 public:
  ZQKELDBSession() : communicator(std::make_unique<KELDBCommunicator>()) {}
  ZQKELDBSession(const ZQKELDBSession&) = delete;
  ZQKELDBSession& operator=(const ZQKELDBSession&) = delete;
  // Closes the connection, then frees the communicator and both pools.
  ~ZQKELDBSession();

  int init(DBOpenMode mode) { return communicator->init(mode); }
  KELDBCommunicator* getKELDBCommicator() { return communicator.get(); }
  MemoryManager& getMemoryManager() { return memoryManager; }

 private:
  std::unique_ptr<KELDBCommunicator> communicator;
  MemoryManager memoryManager;
};

// `text` copied into the session's pool; *out points to the copy.
void copyStringAndAddToMemPool(ZQKELDBSession& session, const std::string& text, char** out);

}  // namespace KELWrapper
