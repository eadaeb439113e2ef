// The panel's own client of the installed-products library: one session of
// the C interface (kelwrapper/kelDb.h), opened on construction and closed on
// destruction, answering questions about one product in texts and platform
// names. The panel asks it for the sync engine package's installed versions
// and build version.
//
// No query reports a status: failures give false, an empty list or the empty
// text, and are logged through the host's log hook (level 50, component
// "KELDBInterface"). Every text returned is a copy that outlives the adapter.
// An adapter is used by one thread; the library's calls are made one at a
// time.
#pragma once

#include <string>
#include <vector>

#include "kelwrapper/kelDb.h"

namespace vantrel {
namespace Tessaly {

class KELDBInterface {
 public:
  // Opens a session in `mode`; when that fails the failure is logged and
  // every query answers empty.
  explicit KELDBInterface(DBOpenMode mode);
  ~KELDBInterface();
  KELDBInterface(const KELDBInterface&) = delete;
  KELDBInterface& operator=(const KELDBInterface&) = delete;

  // The pieces between the delimiters, empty ones kept; "" gives one piece.
  static std::vector<std::string> splitString(const std::string& text, char delimiter);
  // "WIN32", "OSX10" and "OSX" are 32-bit, "WINARM64" and "MACARM64" Arm
  // 64-bit, anything else 64-bit; compared upper-cased.
  static ZQProcessorFamily platformToProcessorFamilyEnum(const std::string& platform);

  // Recorded as installed (status 1, install folder valid) and, unless the
  // language is empty, with the language among its "InstallLang" items.
  bool isProductInstalledInLanguage(const std::string& code, const std::string& version,
                                    const std::string& language, const std::string& platform);
  // The versions whose install folders are valid, with the language (empty:
  // any) found in their "InstallLang" value.
  std::vector<std::string> versionsInstalledInLanguage(const std::string& code, const std::string& language,
                                                       const std::string& platform);
  // The valid install folder, or "".
  std::string getInstalledDirectory(const std::string& code, const std::string& version,
                                    const std::string& platform);
  // The launch path with "[InstallDir]" (any case, first occurrence) replaced
  // by the install folder and the other folder tokens resolved, or "".
  std::string getAppLaunchPath(const std::string& code, const std::string& version,
                               const std::string& platform);
  // The "BuildVersion" value, or "".
  std::string getInstalledBuildVersion(const std::string& code, const std::string& version,
                                       const std::string& platform);

 private:
  const char* sessionId = nullptr;
};

}  // namespace Tessaly
}  // namespace vantrel
