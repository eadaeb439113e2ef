// Log lines of the local store: the host's log callback with the applet's
// module name, the component "FileSyncDataManager" and an empty tag.
#pragma once

#include <cstdint>
#include <string>

#include "applet/runtime/AppletLog.h"
#include "store/sqlite/FileSyncSqliteDbWrapper.h"

namespace store_log {

inline constexpr const char* kComponent = "FileSyncDataManager";

// `format` must be a constant of the program; outside text goes in only as a
// "%s" value.
template <typename... Args>
void Write(int32_t level, const char* format, Args... args) {
  AppletLog::Write(level, kComponent, "", format, args...);
}

// The wrapper's message of its last error code, followed by SQLite's own
// message (sqlite3_errmsg) in parentheses when SQLite gave one: the text that
// fills the "Error msg" place of the store's log lines.
inline std::string ErrorText(FileSyncSqliteDbWrapper& db) {
  std::string text = db.getErrMsg();
  std::string sqlite = db.getSqliteMessage();
  if (!sqlite.empty()) {
    text += " (" + sqlite + ")";
  }
  return text;
}

}  // namespace store_log
