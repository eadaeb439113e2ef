// The utility library's logging hook.
//
// Every log line of the library goes out by one rule, chosen afresh for each
// line: the operation's own logger object when it has one, else the
// library-wide log function set by SetLogger (module "YarrowUtils"), else the
// library-wide logger object, else the line is dropped. The library passes the
// format and its values unformatted; the receiver formats them. Outside text
// is always passed as a value of a constant format, never as the format.
#pragma once

#include <cstdint>
#include <type_traits>

namespace YarrowUtils {

// The host's log callback: level, module, component, text (always ""), tag,
// printf-style format, then the format's values. Its result is not used.
using LogMessageFunction = void (*)(int32_t level, const char* module, const char* component,
                                    const char* text, const char* tag, const char* format, ...);

// A logger object handed to the library by a caller. Only its seventh virtual
// operation, `log`, is used; the six before it keep that position for objects
// of callers outside this library. The library never creates, owns or frees
// a logger object.
class LoggerObject {
 public:
  virtual void reserved1() {}
  virtual void reserved2() {}
  virtual void reserved3() {}
  virtual void reserved4() {}
  virtual void reserved5() {}
  virtual void reserved6() {}
  virtual void log(int32_t level, const char* tag, const char* component, const char* format, ...) = 0;

 protected:
  ~LoggerObject() = default;
};

// Module name passed with every line of the log-function route.
inline constexpr const char* kLibraryModuleName = "YarrowUtils";

// Log levels used by the library.
inline constexpr int32_t kLogTrace = 20;
inline constexpr int32_t kLogInfo = 30;
inline constexpr int32_t kLogWarning = 40;
inline constexpr int32_t kLogError = 50;

// Stores the log function and the logger object in the two library-wide
// routes, replacing earlier values; null clears a route. Always true. Called
// once at start-up, before any other thread logs.
bool SetLogger(void* logFunction, void* loggerObject);

namespace logging_internal {
LogMessageFunction CurrentLogFunction();
LoggerObject* CurrentLoggerObject();
}  // namespace logging_internal

// The values of a log line cross a C variadic call: numbers and pointers only
// (a text goes in as its c_str()). Every log front checks this at compile
// time.
template <typename T>
inline constexpr bool kIsLogValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>;

// Writes one line by the route rule. `logger` is the operation's own logger
// object (a LoggerObject*, or null to start at the log function). `format`
// must be a constant of the program; pass outside text as a "%s" value.
template <typename... Args>
void Log(void* logger, int32_t level, const char* component, const char* tag, const char* format,
         Args... args) {
  static_assert((kIsLogValue<Args> && ...), "log values must be numbers or pointers");
  if (logger != nullptr) {
    static_cast<LoggerObject*>(logger)->log(level, tag, component, format, args...);
    return;
  }
  if (LogMessageFunction fn = logging_internal::CurrentLogFunction()) {
    fn(level, kLibraryModuleName, component, "", tag, format, args...);
    return;
  }
  if (LoggerObject* object = logging_internal::CurrentLoggerObject()) {
    object->log(level, tag, component, format, args...);
  }
}

}  // namespace YarrowUtils
