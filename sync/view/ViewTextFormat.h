// The number formatters of the view: decimal numbers, byte counts and
// durations as localized texts, from the unit templates and the decimal
// separator of DisplayData. Pure functions: they keep no state and may run on
// any thread.
#pragma once

#include <cstdint>
#include <string>

class DisplayData;

namespace ViewTextFormat {

// out := `value` rounded to one decimal (halves away from zero), written as
// its whole part, followed by `separator` and the tenth only when the
// tenth is 1 to 9 (so 2.0 gives "2", and a negative value never shows a
// tenth: -1.5 gives "-1"). The whole part saturates at the 32-bit range; a
// value that is not a number gives "0". True.
bool doubleToString(double value, const std::string& separator, std::string& out);

// The decimal separator of `texts`: the loaded one, or "." (the key's own
// default) while none is loaded, so that 1.5 never reads as 15.
std::string decimalSeparator(const DisplayData& texts);

// The size template for the count's magnitude (bytes up to 1023, kilobytes
// up to 1048575, megabytes, gigabytes, then terabytes; both signs) with
// every "@#<space>@#" replaced by the count in that unit (bytes as an
// integer, the others through doubleToString with the loaded decimal
// separator, or "." while none is loaded).
std::string getSpaceString(const DisplayData& texts, int64_t bytes);

// The time template for the magnitude (seconds up to 59, minutes up to
// 3599, then hours; both signs) with every "@#<time>@#" replaced by the
// whole number of units, truncated toward zero.
std::string getTimeString(const DisplayData& texts, int64_t seconds);

}  // namespace ViewTextFormat
