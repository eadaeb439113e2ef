// The logger object a caller of the installed-products library may hand to a
// session (kelDbSetYarrowLogger). C++ only.
//
// The library calls the first four operations after the destructor, in this
// order of the object's operation table: logInfo, logWarning, logError,
// logCritical. Formats are printf-style with their values following; the
// error tag is always the empty text. `log` keeps its place for the utility
// library's logger arguments, which call it; this library never does.
//
// The caller owns the object and keeps it alive while a session holds it; the
// library never creates or frees a logger.
#ifndef KELWRAPPER_YARROWLOGGER_H_
#define KELWRAPPER_YARROWLOGGER_H_

#ifdef __cplusplus

#include <stdint.h>

class YarrowLogger {
 public:
  virtual ~YarrowLogger() {}
  virtual void logInfo(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
  virtual void logWarning(const char* errorTag, const char* format, ...)
      __attribute__((format(printf, 3, 4))) = 0;
  virtual void logError(const char* errorTag, const char* format, ...)
      __attribute__((format(printf, 3, 4))) = 0;
  virtual void logCritical(const char* errorTag, const char* format, ...)
      __attribute__((format(printf, 3, 4))) = 0;
  virtual void log(int32_t level, const char* tag, const char* component, const char* format, ...)
      __attribute__((format(printf, 5, 6))) {
    (void)level;
    (void)tag;
    (void)component;
    (void)format;
  }
};

#endif /* __cplusplus */

#endif /* KELWRAPPER_YARROWLOGGER_H_ */
