// Version texts: the five-part package version and the numeric comparison of
// dotted version texts. Include "strings/StringUtils.h" for all of StringUtils.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace StringUtils {

// Five version components, most significant first.
struct PackageVersion {
  std::array<int64_t, 5> components{};
};

// Reads up to five "."-separated fields of value, each as NativeStringToInt
// reads it, into the components in order; components without a field keep
// their values ("1.2.3" into a zeroed record gives 1.2.3.0.0). Always true.
bool GetPackageVersionFromPackageVersionString(const std::string& value, PackageVersion& version);

// out = the five components in decimal joined by "." ("1.2.3.0.0"). Always
// true.
bool GetPackageVersionStringFromPackageVersion(const PackageVersion& version, std::string& out);

// -1, 0 or 1 as a is lower than, equal to or greater than b, comparing the
// components in order.
int ComparePackageVersion(const PackageVersion& a, const PackageVersion& b);

// 1 when a is the greater version, -1 when b is, 0 when they are equal. The
// fields are compared as numbers (GetVersionAsArray); when the shorter one's
// fields are all equal, the one with more fields is greater ("1.0" > "1").
int CompareNumericalVersionStrings(const std::string& a, const std::string& b);

}  // namespace StringUtils

// One number per "."-separated field of version, each read as
// StringUtils::NativeStringToLong reads it (an empty field gives 0); an empty
// version gives no field.
std::vector<int64_t> GetVersionAsArray(const std::string& version);
