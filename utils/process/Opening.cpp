// Opening URLs and documents with the desktop's default handlers.
#include "utils/logging/Logging.h"
#include "utils/process/ProcessUtils.h"
#include "utils/process/ProcessUtilsInternal.h"
#include "utils/url/URLUtils.h"

namespace YarrowUtils {
namespace {

using process_internal::kComponent;

bool IsUrlCharacter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  static const std::string kOthers = "-._~:/?#[]@!$&'()*+,;=%";
  return kOthers.find(static_cast<char>(c)) != std::string::npos;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// An absolute URL: a scheme (a letter, then letters, digits, "+", "-" or
// "."), ":", and only URL characters with complete percent escapes. What
// fails here is no URL and is opened nowhere (the opener would take it for
// a file name or an option).
bool IsAbsoluteUrl(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = text[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (i == 0 ? !letter : !(letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))
      return false;
  }
  for (std::size_t i = colon + 1; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!IsUrlCharacter(c)) return false;
    if (c == '%' && (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])))
      return false;
  }
  return true;
}

}  // namespace

bool ProcessUtils::OpenURL(const std::string& url, bool addParams) {
  if (url.empty()) return false;
  std::string text = url;
  if (addParams) {
    const std::multimap<std::string, std::string> parameters = {{"mv", "product"}, {"mv2", "vovc"}};
    text = URLUtils::addQueryParamsToUrl(url, parameters);
  }
  if (!IsAbsoluteUrl(text)) return true;
  // The URL itself is not logged: it may carry the user's tokens.
  if (!platform::OpenWithDesktop(text))
    Log(nullptr, kLogWarning, kComponent, "", "Could not start the URL opener");
  return true;
}

bool ProcessUtils::OpenDocument(const std::string& path) {
  if (path.empty()) return false;
  const std::string url = platform::FileUrlForPath(path);
  if (url.empty() || !platform::OpenWithDesktop(url)) {
    Log(nullptr, kLogWarning, kComponent, "", "Could not start the opener for the document %s", path.c_str());
  }
  return true;
}

}  // namespace YarrowUtils
