// The processor architectures of an application bundle's executable, read
// from its Mach-O (thin or universal) or ELF header.
#include "utils/files/BinaryView.h"
#include "utils/files/FileUtils.h"
#include "utils/os/OSUtils.h"

namespace YarrowUtils {
namespace {

using files_internal::BinaryView;

constexpr uint32_t kCpuTypeX86 = 7;
constexpr uint32_t kCpuTypeX86_64 = 0x01000007;
constexpr uint32_t kCpuTypeArm64 = 0x0100000C;
constexpr uint32_t kFatMagic = 0xcafebabe;
constexpr uint32_t kFatArchSize = 20;
// Universal files hold few slices; more means the header is not one.
constexpr uint32_t kMaxFatArchs = 64;
constexpr uint16_t kElfMachineI386 = 3;
constexpr uint16_t kElfMachineX86_64 = 62;
constexpr uint16_t kElfMachineAArch64 = 183;
// The headers read here fit in the first 4 KiB of every slice table.
constexpr std::size_t kHeaderBytes = 4096;

// The Mach-O processor types of the executable, in the file's order.
std::vector<uint32_t> MachOProcessorTypes(const BinaryView& file) {
  std::vector<uint32_t> types;
  uint32_t magic = 0;
  uint32_t type = 0;
  if (!file.ReadU32LE(0, magic)) return types;
  if (magic == 0xfeedface || magic == 0xfeedfacf) {
    if (file.ReadU32LE(4, type)) types.push_back(type);
  } else if (file.ReadU32BE(0, magic) && magic == kFatMagic) {
    uint32_t count = 0;
    if (!file.ReadU32BE(4, count) || count > kMaxFatArchs) return types;
    for (uint32_t i = 0; i < count && file.ReadU32BE(8 + uint64_t{i} * kFatArchSize, type); ++i) {
      types.push_back(type);
    }
  }
  return types;
}

}  // namespace

bool OSUtils::getApplicationArchitectures(const std::string& bundlePath,
                                          std::vector<OSArchitecture>& architectures) {
  std::string executable;
  std::vector<uint8_t> bytes;
  if (FileUtils::GetBundleExecutablePath(bundlePath, executable) && !executable.empty() &&
      FileUtils::LoadContentOfFileAtPath(executable, kHeaderBytes, bytes)) {
    const BinaryView file(bytes.data(), bytes.size());
    for (uint32_t type : MachOProcessorTypes(file)) {
      if (type == kCpuTypeX86_64) architectures.push_back(kOSArchitectureX86_64);
      if (type == kCpuTypeX86) architectures.push_back(kOSArchitectureI386);
      if (type == kCpuTypeArm64) architectures.push_back(kOSArchitectureArm64);
    }
    uint32_t elfMagic = 0;
    uint16_t machine = 0;
    if (file.ReadU32BE(0, elfMagic) && elfMagic == 0x7f454c46 && file.ReadU16LE(18, machine)) {
      if (machine == kElfMachineX86_64) architectures.push_back(kOSArchitectureX86_64);
      if (machine == kElfMachineI386) architectures.push_back(kOSArchitectureI386);
      if (machine == kElfMachineAArch64) architectures.push_back(kOSArchitectureArm64);
    }
  }
  return !architectures.empty();
}

}  // namespace YarrowUtils
