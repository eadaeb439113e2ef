// Static queries about the operating system and the machine.
//
// Every operation may be called from any thread at the same time; none keeps
// state. Log lines go through the library's logging hook with the component
// "OSUtils"; an operation's `logger` argument, when not null, takes them
// instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace YarrowUtils {

class OSUtils {
 public:
  enum OSBitness : int32_t { kOSBitness32 = 32, kOSBitness64 = 64 };

  struct OSVersion {
    int64_t major = 0;
    int64_t minor = 0;
    int64_t patch = 0;
  };

  enum OSArchitecture : int32_t {
    kOSArchitectureI386 = 0,
    kOSArchitectureX86_64 = 1,
    kOSArchitectureArm64 = 2,
  };

  // Results of GetLoginItemStatus.
  enum LoginItemStatus : int32_t {
    kLoginItemUnknownStatus = 1,
    kLoginItemNotRegistered = 3,
    kLoginItemEnabled = 4,
    kLoginItemRequiresApproval = 5,
    kLoginItemServiceMissing = 7,
    kLoginItemFileMissing = 8,
  };

  // 32 when the kernel's machine name is "i386", else 64. False, `bitness`
  // unchanged, when the kernel does not answer.
  static bool GetCurrentOSBitness(OSBitness& bitness);
  // The kernel release, such as "6.1.0-18-amd64".
  static bool GetOSKernelVersion(std::string& release);
  // The distribution's version (VERSION_ID of os-release) read by
  // GetOSVersionFromOSVersionString. False, `version` unchanged, when there
  // is no release record or it has no version.
  static bool GetCurrentOSVersion(OSVersion& version);
  // Reads up to three "."-separated numbers (empty fields skipped, each
  // field's leading digits, 0 without any). Always true.
  static bool GetOSVersionFromOSVersionString(const std::string& value, OSVersion& version);
  // The system's name, a blank and the version as "major.minor.patch".
  // Always true.
  static bool GetCurrentOSName(const OSVersion& version, std::string& name);
  // Appends the resolver's non-empty search domains to `domains`. Always
  // true.
  static bool GetMachineDnsList(std::vector<std::string>& domains);
  // Shows the folder holding the item in the file browser. False for an
  // empty path.
  static bool OpenFileInFinder(const std::string& path);
  // The architecture this process runs on. Always true.
  static bool GetCurrentOSArchitecture(OSArchitecture& architecture);
  // Appends the architectures of the bundle's executable (Mach-O, thin or
  // universal, or ELF) to `architectures`, other processor types skipped.
  // True when the list is not empty afterwards.
  static bool getApplicationArchitectures(const std::string& bundlePath,
                                          std::vector<OSArchitecture>& architectures);
  // Always true.
  static bool IsIntelArchitectureLoadable();
  // Nothing to install here; logs that and returns false.
  static bool ShowRosettaInstallPrompt(const std::string& path, void* logger = nullptr);
  // The state of the login item com.vantrel.VantrelOrvane.plist: 8 when the
  // machine-wide Library or the item's launch-agent file is missing, else 7:
  // this platform has no login-item service.
  static int32_t GetLoginItemStatus(void* logger = nullptr);
};

}  // namespace YarrowUtils
