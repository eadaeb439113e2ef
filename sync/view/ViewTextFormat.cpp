#include "sync/view/ViewTextFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sync/view/DisplayData.h"
#include "utils/strings/TextOperations.h"

namespace ViewTextFormat {

namespace {

constexpr int64_t kKilo = 1024;

std::string Filled(std::string text, const std::string& placeholder, const std::string& number) {
  StringUtils::Replace(text, placeholder, number);
  return text;
}

bool Within(int64_t value, int64_t bound) { return value >= -bound && value <= bound; }

}  // namespace

std::string decimalSeparator(const DisplayData& texts) {
  return texts.decimalSeperator.empty() ? std::string(".") : texts.decimalSeperator;
}

bool doubleToString(double value, const std::string& separator, std::string& out) {
  // Tenths as one integer, so that the tenth digit does not depend on how
  // the rounded value happens to be represented.
  const double tenths = std::isnan(value) ? 0.0 : std::round(value * 10.0);
  constexpr double kLowest = static_cast<double>(std::numeric_limits<int32_t>::min()) * 10.0;
  constexpr double kHighest = static_cast<double>(std::numeric_limits<int32_t>::max()) * 10.0;
  const int64_t n = static_cast<int64_t>(std::min(kHighest, std::max(kLowest, tenths)));
  out = std::to_string(n / 10);
  const int64_t tenth = n % 10;  // the sign of n: never shown for a negative value
  if (tenth >= 1) {
    out += separator;
    out += std::to_string(tenth);
  }
  return true;
}

std::string getSpaceString(const DisplayData& texts, int64_t bytes) {
  static const std::string kPlaceholder = "@#<space>@#";
  if (Within(bytes, kKilo - 1)) {
    return Filled(texts.bytesText, kPlaceholder, std::to_string(bytes));
  }
  constexpr double kStep = 1.0 / 1024.0;
  double value = static_cast<double>(bytes) * kStep;
  const std::string* unit = &texts.kbText;
  if (!Within(bytes, kKilo * kKilo - 1)) {
    value *= kStep;
    unit = &texts.mbText;
    if (!Within(bytes, kKilo * kKilo * kKilo - 1)) {
      value *= kStep;
      unit = &texts.gbText;
      if (!Within(bytes, kKilo * kKilo * kKilo * kKilo - 1)) {
        value *= kStep;
        unit = &texts.tbText;
      }
    }
  }
  std::string number;
  doubleToString(value, decimalSeparator(texts), number);
  return Filled(*unit, kPlaceholder, number);
}

std::string getTimeString(const DisplayData& texts, int64_t seconds) {
  static const std::string kPlaceholder = "@#<time>@#";
  if (Within(seconds, 59)) {
    return Filled(texts.secondText, kPlaceholder, std::to_string(seconds));
  }
  if (Within(seconds, 3599)) {
    return Filled(texts.minuteText, kPlaceholder, std::to_string(seconds / 60));
  }
  return Filled(texts.hourText, kPlaceholder, std::to_string(seconds / 3600));
}

}  // namespace ViewTextFormat
