#include "utils/strings/TextOperations.h"

namespace StringUtils {

void Replace(std::string& value, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  std::size_t position = 0;
  while ((position = value.find(from, position)) != std::string::npos) {
    value.replace(position, from.size(), to);
    position += to.size();
  }
}

uint32_t SplitStrings(std::vector<std::string>& parts, const std::string& value,
                      const std::string& separator) {
  parts.clear();
  if (value.empty()) return 0;
  if (separator.empty()) {
    parts.push_back(value);
    return 1;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t found = value.find(separator, start);
    if (found == std::string::npos) {
      parts.push_back(value.substr(start));
      break;
    }
    parts.push_back(value.substr(start, found - start));
    start = found + separator.size();
  }
  return static_cast<uint32_t>(parts.size());
}

uint32_t SplitStrings(std::vector<std::string>& parts, const std::string& value,
                      const std::vector<std::string>& separators) {
  const std::size_t before = parts.size();
  parts.push_back(value);
  bool appended = true;
  while (appended) {
    appended = false;
    // Each cut leaves a strictly shorter rest, so the loop ends.
    const std::string rest = parts.back();
    for (const std::string& separator : separators) {
      if (separator.empty()) continue;
      const std::size_t found = rest.find(separator);
      if (found == std::string::npos) continue;
      parts.back() = rest.substr(0, found);
      std::string after = rest.substr(found + separator.size());
      if (!after.empty()) {
        parts.push_back(std::move(after));
        appended = true;
        break;
      }
    }
  }
  return static_cast<uint32_t>(parts.size() - before);
}

std::string CombineStrings(const std::vector<std::string>& parts, const std::string& separator) {
  std::string result;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += separator;
    result += parts[i];
  }
  return result;
}

std::string Trim(const std::string& value, const std::string& characters) {
  if (characters.empty()) return value;
  const std::size_t first = value.find_first_not_of(characters);
  if (first == std::string::npos) return std::string();
  const std::size_t last = value.find_last_not_of(characters);
  return value.substr(first, last - first + 1);
}

std::string ToLower(const std::string& value) {
  std::string result = value;
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string ToUpper(const std::string& value) {
  std::string result = value;
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

void AppendQuotedString(std::string& list, const std::string& value) {
  if (!list.empty()) list += ',';
  std::string quoted = value;
  Replace(quoted, "'", "''");
  list += '\'';
  list += quoted;
  list += '\'';
}

bool GetURLQueryParamsList(const std::string& url, std::map<std::string, std::string>& parameters) {
  if (url.empty()) return false;
  const std::size_t question = url.find('?');
  if (question == std::string::npos) return true;
  std::vector<std::string> pieces;
  SplitStrings(pieces, url.substr(question + 1), "&");
  std::vector<std::string> nameAndValue;
  for (const std::string& piece : pieces) {
    if (SplitStrings(nameAndValue, piece, "=") < 2) continue;
    parameters[nameAndValue[0]] = nameAndValue[1];
  }
  return true;
}

}  // namespace StringUtils
