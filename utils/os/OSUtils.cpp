// Operating-system queries over the platform layer.
#include "utils/os/OSUtils.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {
namespace {

constexpr const char* kComponent = "OSUtils";
constexpr const char* kLoginItemPlist = "com.vantrel.VantrelOrvane.plist";

// The value of one version field: its leading digits (after blanks and an
// optional sign), 0 when there are none.
int64_t FieldValue(const std::string& field) {
  return static_cast<int64_t>(std::strtoll(field.c_str(), nullptr, 10));
}

}  // namespace

bool OSUtils::GetCurrentOSBitness(OSBitness& bitness) {
  platform::SystemIdentity identity;
  if (!platform::GetSystemIdentity(identity)) return false;
  bitness = identity.machine == "i386" ? kOSBitness32 : kOSBitness64;
  return true;
}

bool OSUtils::GetOSKernelVersion(std::string& release) {
  platform::SystemIdentity identity;
  if (!platform::GetSystemIdentity(identity)) return false;
  release = identity.release;
  return true;
}

bool OSUtils::GetCurrentOSVersion(OSVersion& version) {
  platform::OSRelease release;
  if (!platform::ReadOSRelease(release) || release.versionId.empty()) return false;
  return GetOSVersionFromOSVersionString(release.versionId, version);
}

bool OSUtils::GetOSVersionFromOSVersionString(const std::string& value, OSVersion& version) {
  // Fields between "."; runs of "." and "." at either end give no field.
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  while (start <= value.size() && fields.size() < 3) {
    std::string::size_type dot = value.find('.', start);
    if (dot == std::string::npos) dot = value.size();
    if (dot > start) fields.push_back(value.substr(start, dot - start));
    start = dot + 1;
  }
  fields.resize(3);
  version.major = FieldValue(fields[0]);
  version.minor = FieldValue(fields[1]);
  version.patch = FieldValue(fields[2]);
  return true;
}

bool OSUtils::GetCurrentOSName(const OSVersion& version, std::string& name) {
  platform::OSRelease release;
  std::string system = "Linux";
  if (platform::ReadOSRelease(release) && !release.name.empty()) system = release.name;
  char numbers[80];
  std::snprintf(numbers, sizeof numbers, "%lld.%lld.%lld", static_cast<long long>(version.major),
                static_cast<long long>(version.minor), static_cast<long long>(version.patch));
  name = system + " " + numbers;
  return true;
}

bool OSUtils::GetMachineDnsList(std::vector<std::string>& domains) {
  for (const std::string& domain : platform::ReadResolverSearchDomains()) {
    if (!domain.empty()) domains.push_back(domain);
  }
  return true;
}

bool OSUtils::OpenFileInFinder(const std::string& path) {
  if (path.empty()) return false;
  // Nothing is shown for a missing item; the request still counts as made.
  if (FileUtils::PathExists(path)) (void)FileUtils::LocateFile(path);
  return true;
}

bool OSUtils::GetCurrentOSArchitecture(OSArchitecture& architecture) {
#if defined(__aarch64__)
  architecture = kOSArchitectureArm64;
#elif defined(__i386__)
  architecture = kOSArchitectureI386;
#else
  architecture = kOSArchitectureX86_64;
#endif
  return true;
}

bool OSUtils::IsIntelArchitectureLoadable() { return true; }

bool OSUtils::ShowRosettaInstallPrompt(const std::string& /*path*/, void* logger) {
  Log(logger, kLogError, kComponent, "",
      "Inside ShowRosettaInstallPrompt, Intel platform, Rosetta not required");
  return false;
}

int32_t OSUtils::GetLoginItemStatus(void* logger) {
  Log(logger, kLogInfo, kComponent, "", "Inside GetLoginItemStatus");
  std::string library;
  if (!FileUtils::GetDirectoryPath(FileUtils::PATH_TYPE_LIBRARY, library) ||
      !FileUtils::PathExists(library)) {
    Log(logger, kLogError, kComponent, "", "Inside GetLoginItemStatus, PATH_TYPE_LIBRARY: %s not found",
        library.c_str());
    return kLoginItemFileMissing;
  }
  std::string plist = library;
  FileUtils::AppendPath(plist, "LaunchAgents");
  FileUtils::AppendPath(plist, kLoginItemPlist);
  if (!FileUtils::PathExists(plist)) {
    Log(logger, kLogError, kComponent, "", "Inside GetLoginItemStatus, infoPlistPath: %s not found",
        plist.c_str());
    return kLoginItemFileMissing;
  }
  // No login-item service exists on this platform.
  Log(logger, kLogInfo, kComponent, "",
      "Inside GetLoginItemStatus, SMAppService|statusForLegacyURL Framework not found");
  return kLoginItemServiceMissing;
}

}  // namespace YarrowUtils
