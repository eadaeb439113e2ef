#include "utils/url/URLUtils.h"

#include "utils/strings/TextOperations.h"

namespace YarrowUtils {
namespace {

// The separator before the first added parameter of `base` (the url
// without its fragment): "?" to start a query, nothing after a query that
// ends in "?" or "&" (never a second "?"), else "&".
const char* FirstSeparator(const std::string& base) {
  if (base.find('?') == std::string::npos) return "?";
  const char last = base.back();
  return last == '?' || last == '&' ? "" : "&";
}

}  // namespace

std::string URLUtils::addQueryParamsToUrl(const std::string& url,
                                          const std::multimap<std::string, std::string>& parameters) {
  if (parameters.empty()) return url;
  const std::size_t hash = url.find('#');
  std::string result = hash == std::string::npos ? url : url.substr(0, hash);
  const std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
  const char* separator = FirstSeparator(result);
  for (const auto& entry : parameters) {
    result += separator;
    result += entry.first;
    result += '=';
    result += entry.second;
    separator = "&";
  }
  return result + fragment;
}

bool parseSingleArgument(const std::string& argument, std::string& name, std::string& value) {
  const std::size_t equals = argument.find('=');
  if (argument.empty() || equals == std::string::npos) return false;
  name = argument.substr(0, equals);
  value = argument.substr(equals + 1);
  return true;
}

bool URLUtils::parseURLArguments(const std::string& url, const std::string& marker,
                                 std::map<std::string, std::string>& arguments) {
  // The text starts 8 bytes after the marker's start, whatever the
  // marker's length.
  constexpr std::size_t kMarkerSkip = 8;
  std::string text = url;
  const std::size_t at = marker.empty() ? 0 : url.find(marker);
  if (marker.empty() || at != std::string::npos) {
    text = at + kMarkerSkip < url.size() ? url.substr(at + kMarkerSkip) : std::string();
  }
  if (!text.empty() && text.back() == '/') text.pop_back();
  const std::size_t question = text.find('?');
  if (question != std::string::npos) text = text.substr(question + 1);
  StringUtils::Replace(text, "%20", " ");
  if (text.empty()) return false;

  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(start, end - start);
    if (first && !piece.empty() && piece.back() == '/') piece.pop_back();
    first = false;
    std::string name, value;
    if (parseSingleArgument(piece, name, value)) arguments.emplace(name, value);
    start = end + 1;
  }
  return true;
}

}  // namespace YarrowUtils
