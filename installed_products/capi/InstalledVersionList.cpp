#include "installed_products/capi/InstalledVersionList.h"

namespace KELWrapper {

std::vector<std::string> splitInstalledVersionList(const std::string& text) {
  std::vector<std::string> tokens;
  std::string token;
  bool atStart = true;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (atStart && (c == ' ' || c == '\t')) continue;
    atStart = false;
    if (c == ',') {
      tokens.push_back(token);
      token.clear();
      atStart = true;
      continue;
    }
    if (c == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == ',') {
        token += ',';
        ++i;
        continue;
      }
      if (text[i + 1] == '\\') continue;  // the next backslash is read on its own
    }
    token += c;
  }
  tokens.push_back(token);
  return tokens;
}

std::string joinInstalledVersionList(const std::vector<std::string>& tokens) {
  std::string out;
  for (size_t i = 0; i < tokens.size(); ++i) out += (i > 0 ? "," : "") + tokens[i];
  return out;
}

}  // namespace KELWrapper
