/*
 * Closes a session's connection before its communicator goes, and puts text copies into the
 * session's pool, which frees them.
 */
#include "installed_products/session/ZQKELDBSession.h"

namespace KELWrapper {

ZQKELDBSession::~ZQKELDBSession() {
  communicator->finalize();
  communicator.reset();
}

void copyStringAndAddToMemPool(ZQKELDBSession& session, const std::string& text, char** out) {
  char* copy = nullptr;
  kelCopyString(text, &copy);
  session.getMemoryManager().addToMemoryPool(copy);
  *out = copy;
}

}  // namespace KELWrapper
