// Showing a folder or file in the desktop's file browser on Linux.
#include "platform/platform.h"

namespace platform {

bool OpenInFileBrowser(const std::string& path) {
  // As a file URL the path can never be read as an option of the opener.
  const std::string url = FileUrlForPath(path);
  return !url.empty() && OpenWithDesktop(url);
}

}  // namespace platform
