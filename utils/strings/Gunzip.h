// Inflation of gzip-compressed texts. Include "strings/StringUtils.h" for all
// of StringUtils.
#pragma once

#include <string>

namespace StringUtils {

// out = the bytes of the gzip stream `compressed` (a gzip header is required;
// bytes after the end of the stream are ignored). An empty text gives "" and
// true. False, out unchanged, when the data is not gzip, is damaged or ends
// before the end of the stream.
bool GunzipString(const std::string& compressed, std::string& out);

}  // namespace StringUtils
