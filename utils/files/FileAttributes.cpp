// Permission bits, showing a file in the file browser, the working folder
// and folder tokens in paths.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"
#include "utils/logging/Logging.h"
#include "utils/strings/StringConversions.h"
#include "utils/tokens/TokenResolver.h"

namespace YarrowUtils {

bool FileUtils::GetPermissionsOfFileAtPath(const std::string& path, std::string& out) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  return StringUtils::LongToNativeString(static_cast<long long>(st.st_mode & 0777), out);
}

bool FileUtils::LocateFile(const std::string& path, void* logger) {
  if (path.empty() || !files_internal::ItemExists(path)) {
    Log(logger, kLogWarning, files_internal::kComponent, "",
        "LocateFile : File to locate not present at location '%s'", path.c_str());
    return false;
  }
  // The file browsers here cannot be told to select an item: the folder that
  // holds it is shown.
  std::string folder = path;
  RemoveSeparatorAtEnd(folder);
  if (folder.empty()) folder = "/";
  GetParentDirectory(folder);
  (void)platform::OpenInFileBrowser(folder);
  return true;
}

bool FileUtils::SetWorkingDirectory(const std::string& path) { return chdir(path.c_str()) == 0; }

bool FileUtils::ResolveToken(const std::string& input, std::string& output, bool flag) {
  TokenResolver resolver(flag, '[', ']');
  output = resolver.ResolveToken(input);
  return !output.empty();
}

}  // namespace YarrowUtils
