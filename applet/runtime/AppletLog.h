// Logging of the applet (outside the utility library, which has its own hook):
// every line goes through the host's log callback kLogMessageFnPtr with the
// module kModuleName and an empty text, and is dropped while no callback is
// set.
#pragma once

#include <cstdint>
#include <type_traits>

#include "tessaly/applet.h"
#include "utils/logging/Logging.h"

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

// Writes one line. `format` must be a constant of the program; outside text
// goes in only as a "%s" value.
template <typename... Args>
void Write(int32_t level, const char* component, const char* tag, const char* format, Args... args) {
  static_assert((YarrowUtils::kIsLogValue<Args> && ...), "log values must be numbers or pointers");
  if (TessalyLogMessageFunction log = CurrentLogFunction()) {
    log(level, kModuleName, component, "", tag, format, args...);
  }
}

// The log front of one component: every line of a class or concern goes
// through its Component, which supplies the component name and the tag, e.g.
//   inline constexpr AppletLog::Component kLog{"OstrelBLMessageProcessor"};
//   kLog.info("Inside %s", name.c_str());
class Component {
 public:
  constexpr explicit Component(const char* name, const char* tag = "") : name_(name), tag_(tag) {}

  const char* name() const { return name_; }

  template <typename... Args>
  void write(int32_t level, const char* format, Args... args) const {
    Write(level, name_, tag_, format, args...);
  }
  template <typename... Args>
  void detail(const char* format, Args... args) const {
    write(kDetail, format, args...);
  }
  template <typename... Args>
  void trace(const char* format, Args... args) const {
    write(kTrace, format, args...);
  }
  template <typename... Args>
  void info(const char* format, Args... args) const {
    write(kInfo, format, args...);
  }
  template <typename... Args>
  void warning(const char* format, Args... args) const {
    write(kWarning, format, args...);
  }
  template <typename... Args>
  void error(const char* format, Args... args) const {
    write(kError, format, args...);
  }

 private:
  const char* name_;
  const char* tag_;
};

}  // namespace AppletLog
