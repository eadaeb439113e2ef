// The comma-separated version lists of the installed-versions query.
#pragma once

#include <string>
#include <vector>

namespace KELWrapper {

// Splits a version list into its tokens, left to right: blanks and tabs at
// the start of a token are skipped (at its end they are kept); a comma ends
// a token; "\," puts a comma into the token; "\\" drops the first backslash
// and reads the second by the same rules; any other backslash is kept.
// "" gives one empty token.
std::vector<std::string> splitInstalledVersionList(const std::string& text);

// The tokens joined by ",", with no comma at the end.
std::string joinInstalledVersionList(const std::vector<std::string>& tokens);

}  // namespace KELWrapper
