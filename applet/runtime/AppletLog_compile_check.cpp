// Compile check: the applet's log front refuses a value that is not a number
// or a pointer (a std::string goes in as its c_str()).
#include <string>

#include "applet/runtime/AppletLog.h"

void LogText(const std::string& text) {
  constexpr AppletLog::Component kLog{"Component"};
#ifdef TESSALY_MISUSE
  kLog.info("%s", text);
#else
  kLog.info("%s %d", text.c_str(), 1);
#endif
}
