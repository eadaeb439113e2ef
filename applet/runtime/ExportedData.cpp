// The data symbols exported to the host.
#include "tessaly/applet.h"

extern "C" {
TessalyLogMessageFunction kLogMessageFnPtr = nullptr;
const char* const kModuleName = "OstrelsUI";
const uint64_t maxTimeToWaitForSignInComplete = 20000;
}
