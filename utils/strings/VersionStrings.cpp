#include "utils/strings/VersionStrings.h"

#include "utils/strings/StringConversions.h"
#include "utils/strings/TextOperations.h"

namespace StringUtils {

bool GetPackageVersionFromPackageVersionString(const std::string& value, PackageVersion& version) {
  std::vector<std::string> fields;
  SplitStrings(fields, value, ".");
  for (std::size_t i = 0; i < fields.size() && i < version.components.size(); ++i) {
    version.components[i] = NativeStringToInt(fields[i]);
  }
  return true;
}

bool GetPackageVersionStringFromPackageVersion(const PackageVersion& version, std::string& out) {
  std::vector<std::string> fields;
  for (int64_t component : version.components) fields.push_back(std::to_string(component));
  out = CombineStrings(fields, ".");
  return true;
}

int ComparePackageVersion(const PackageVersion& a, const PackageVersion& b) {
  for (std::size_t i = 0; i < a.components.size(); ++i) {
    if (a.components[i] < b.components[i]) return -1;
    if (a.components[i] > b.components[i]) return 1;
  }
  return 0;
}

int CompareNumericalVersionStrings(const std::string& a, const std::string& b) {
  const std::vector<int64_t> left = GetVersionAsArray(a);
  const std::vector<int64_t> right = GetVersionAsArray(b);
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
    if (left[i] > right[i]) return 1;
    if (left[i] < right[i]) return -1;
  }
  if (left.size() > right.size()) return 1;
  if (left.size() < right.size()) return -1;
  return 0;
}

}  // namespace StringUtils

std::vector<int64_t> GetVersionAsArray(const std::string& version) {
  std::vector<std::string> fields;
  StringUtils::SplitStrings(fields, version, ".");
  std::vector<int64_t> numbers;
  numbers.reserve(fields.size());
  for (const std::string& field : fields) numbers.push_back(StringUtils::NativeStringToLong(field));
  return numbers;
}
