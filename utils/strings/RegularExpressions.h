// Regular expressions of StringUtils, in the Perl-compatible syntax. Errors of
// the expression library (a pattern that does not compile, a match too complex
// to finish) are reported as failure, never raised. Include
// "strings/StringUtils.h" for all of StringUtils.
#pragma once

#include <string>

namespace StringUtils {

// True when pattern matches anywhere in value, ignoring case unless
// caseSensitive. False on any error.
bool MatchRegularExpression(const std::string& pattern, const std::string& value, bool caseSensitive);

// value with every non-overlapping match of pattern replaced by replacement in
// the Perl format ("$&" the whole match, "$1" the first group), ignoring case
// unless caseSensitive. "" on any error.
std::string ReplaceRegularExpression(const std::string& pattern, const std::string& value,
                                     const std::string& replacement, bool caseSensitive);

}  // namespace StringUtils
