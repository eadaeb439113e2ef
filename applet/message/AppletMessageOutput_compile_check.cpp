// Compile check: a handler cannot hand the host a bare pointer into a string
// that dies with it.
#include <string>

#include "applet/message/AppletMessageOutput.h"

AppletMessageOutput Reply(const std::string& text) {
#ifdef TESSALY_MISUSE
  return text.c_str();
#else
  return AppletMessageOutput(text);
#endif
}

AppletMessageOutput Constant() { return AppletMessageOutput::Constant("Success"); }
