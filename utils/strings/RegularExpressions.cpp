#include "utils/strings/RegularExpressions.h"

#include <boost/regex.hpp>

namespace StringUtils {
namespace {

boost::regex Compile(const std::string& pattern, bool caseSensitive) {
  boost::regex::flag_type flags = boost::regex::perl;
  if (!caseSensitive) flags |= boost::regex::icase;
  return boost::regex(pattern, flags);
}

}  // namespace

bool MatchRegularExpression(const std::string& pattern, const std::string& value, bool caseSensitive) {
  // The library reports a bad pattern, or a match too complex to finish, by
  // throwing; both end here as "no match".
  try {
    return boost::regex_search(value, Compile(pattern, caseSensitive));
  } catch (...) {
    return false;
  }
}

std::string ReplaceRegularExpression(const std::string& pattern, const std::string& value,
                                     const std::string& replacement, bool caseSensitive) {
  try {
    return boost::regex_replace(value, Compile(pattern, caseSensitive), replacement);
  } catch (...) {
    return std::string();
  }
}

}  // namespace StringUtils
