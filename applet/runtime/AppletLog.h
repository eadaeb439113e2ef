// Logging of the applet (outside the utility library, which has its own hook):
// every line goes through the host's log callback kLogMessageFnPtr with the
// module kModuleName and an empty text, and is dropped while no callback is
// set.
#pragma once

#include <cstdint>
#include <type_traits>

#include "tessaly/applet.h"

namespace AppletLog {

inline constexpr int32_t kDetail = 10;
inline constexpr int32_t kTrace = 20;
inline constexpr int32_t kInfo = 30;
inline constexpr int32_t kWarning = 40;
inline constexpr int32_t kError = 50;

// The host's log callback, or null. initialize writes it once; any thread
// reads it.
inline TessalyLogMessageFunction CurrentLogFunction() {
  return __atomic_load_n(&kLogMessageFnPtr, __ATOMIC_ACQUIRE);
}
inline void SetLogFunction(TessalyLogMessageFunction function) {
  __atomic_store_n(&kLogMessageFnPtr, function, __ATOMIC_RELEASE);
}

// The values of a log line cross a C variadic call: numbers and pointers only
// (a text goes in as its c_str()).
template <typename T>
inline constexpr bool kIsLogValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>;

// Writes one line. `format` must be a constant of the program; outside text
// goes in only as a "%s" value.
template <typename... Args>
void Write(int32_t level, const char* component, const char* tag, const char* format, Args... args) {
  static_assert((kIsLogValue<Args> && ...), "log values must be numbers or pointers");
  if (TessalyLogMessageFunction log = CurrentLogFunction()) {
    log(level, kModuleName, component, "", tag, format, args...);
  }
}

}  // namespace AppletLog
