// Compile check: the utility library's log front refuses a value that is not
// a number or a pointer.
#include <string>

#include "utils/logging/Logging.h"

void LogText(const std::string& text) {
#ifdef TESSALY_MISUSE
  YarrowUtils::Log(nullptr, YarrowUtils::kLogInfo, "Component", "", "%s", text);
#else
  YarrowUtils::Log(nullptr, YarrowUtils::kLogInfo, "Component", "", "%s", text.c_str());
#endif
}
