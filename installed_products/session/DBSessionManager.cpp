/*
 * Keeps open sessions in a map keyed by the id pointer handed to the caller. createSession() opens
 * the session before it takes the lock and then registers it; lookups return a shared reference,
 * and removeSession() unregisters the session and moves its id to retiredIds.
 */
#include "installed_products/session/DBSessionManager.h"

#include <cstring>
#include <string>

#include "utils/strings/StringUtils.h"

namespace KELWrapper {

DBSessionManager& DBSessionManager::getInstance() {
  static DBSessionManager* instance = new DBSessionManager();
  return *instance;
}

int DBSessionManager::createSession(DBOpenMode mode, const char** outId) {
  std::string guid;
  StringUtils::GUIDString(guid);
  std::string text = StringUtils::NativeToUTF8(guid);

  auto session = std::make_shared<ZQKELDBSession>();
  // A failed open returns before the id is allocated or the map is touched.
  int status = session->init(mode);
  if (status != kKELDBSuccess) return status;

  std::unique_ptr<char[]> id(new char[text.size() + 1]);
  std::memcpy(id.get(), text.c_str(), text.size() + 1);
  std::lock_guard<std::mutex> guard(sessionsLock);
  // Room to retire every open id, so that a close cannot fail to retire one.
  retiredIds.reserve(retiredIds.size() + sessions.size() + 1);
  const char* key = id.release();
  sessions.emplace(key, std::move(session));
  *outId = key;
  return kKELDBSuccess;
}

std::shared_ptr<ZQKELDBSession> DBSessionManager::getSession(const char* id) {
  std::lock_guard<std::mutex> guard(sessionsLock);
  auto found = sessions.find(id);
  return found != sessions.end() ? found->second : nullptr;
}

bool DBSessionManager::removeSession(const char* id) {
  std::shared_ptr<ZQKELDBSession> session;
  {
    std::lock_guard<std::mutex> guard(sessionsLock);
    auto found = sessions.find(id);
    if (found == sessions.end()) return false;
    // The raw key gets an owner again here. With 3 retired and 2 open ids createSession() reserves
    // 6, so this cannot reallocate.
    retiredIds.emplace_back(const_cast<char*>(found->first));
    session = std::move(found->second);
    sessions.erase(found);
  }
  // Destroyed here unless a call on another thread still holds it.
  session.reset();
  return true;
}

std::shared_ptr<ZQKELDBSession> getZQKELSession(const char* id) {
  return DBSessionManager::getInstance().getSession(id);
}

KELDBCommunicator* getKELDBCommunicator(const char* id) {
  // This reference ends with the call, so it does not keep the returned communicator alive.
  std::shared_ptr<ZQKELDBSession> session = getZQKELSession(id);
  return session != nullptr ? session->getKELDBCommicator() : nullptr;
}

}  // namespace KELWrapper
