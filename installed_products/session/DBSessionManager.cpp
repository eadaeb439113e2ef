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

  auto session = std::make_unique<ZQKELDBSession>();
  int status = session->init(mode);
  if (status != kKELDBSuccess) return status;

  std::unique_ptr<char[]> id(new char[text.size() + 1]);
  std::memcpy(id.get(), text.c_str(), text.size() + 1);
  std::lock_guard<std::mutex> guard(sessionsLock);
  const char* key = id.release();
  sessions.emplace(key, std::move(session));
  *outId = key;
  return kKELDBSuccess;
}

ZQKELDBSession* DBSessionManager::getSession(const char* id) {
  std::lock_guard<std::mutex> guard(sessionsLock);
  auto found = sessions.find(id);
  return found != sessions.end() ? found->second.get() : nullptr;
}

void DBSessionManager::removeSession(const char* id) {
  std::unique_ptr<ZQKELDBSession> session;
  const char* key = nullptr;
  {
    std::lock_guard<std::mutex> guard(sessionsLock);
    auto found = sessions.find(id);
    if (found == sessions.end()) return;
    key = found->first;
    session = std::move(found->second);
    sessions.erase(found);
  }
  session.reset();
  delete[] key;
}

ZQKELDBSession* getZQKELSession(const char* id) { return DBSessionManager::getInstance().getSession(id); }

KELDBCommunicator* getKELDBCommunicator(const char* id) {
  ZQKELDBSession* session = getZQKELSession(id);
  return session != nullptr ? session->getKELDBCommicator() : nullptr;
}

}  // namespace KELWrapper
