// The bundle version recorded in a 64-bit Mach-O dynamic library: the
// CFBundleVersion of the property list in its __TEXT,__info_plist section.
// Every offset and size taken from the file is checked against the file.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utils/files/BinaryView.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"
#include "utils/files/PropertyList.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {
namespace {

using files_internal::BinaryView;
using files_internal::kComponent;

constexpr uint32_t kMachO64Magic = 0xfeedfacf;
constexpr uint32_t kFatMagic = 0xcafebabe;
constexpr uint32_t kFatMagicSwapped = 0xbebafeca;
constexpr uint32_t kSegment64Command = 0x19;
constexpr uint64_t kHeader64Size = 32;
constexpr uint64_t kSegment64Size = 72;
constexpr uint64_t kSection64Size = 80;
constexpr uint64_t kLoadCommandMinimum = 8;

// The whole file mapped read-only and private; logs the failing step.
class MappedFile {
 public:
  MappedFile(const std::string& path, void* logger) {
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      Log(logger, kLogError, kComponent, "", "Error Failed open the dylib %s while getting its version",
          path.c_str());
      return;
    }
    struct stat st {};
    if (fstat(fd_, &st) != 0) {
      Log(logger, kLogError, kComponent, "", "Error Failed to fstat file '%s' while getting its version",
          path.c_str());
      return;
    }
    void* data = S_ISREG(st.st_mode) && st.st_size > 0
                     ? mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd_, 0)
                     : MAP_FAILED;
    if (data == MAP_FAILED) {
      Log(logger, kLogError, kComponent, "", "Error Failed map the dylib %s while getting its version",
          path.c_str());
      return;
    }
    data_ = static_cast<const uint8_t*>(data);
    size_ = static_cast<std::size_t>(st.st_size);
  }
  ~MappedFile() {
    if (data_ != nullptr) munmap(const_cast<uint8_t*>(data_), size_);
    if (fd_ >= 0) close(fd_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool mapped() const { return data_ != nullptr; }
  BinaryView view() const { return BinaryView(data_, size_); }

 private:
  int fd_ = -1;
  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Searches the 64-bit segment command at `command` (of `commandSize` bytes)
// for the __TEXT,__info_plist section; `sliceStart` is where section file
// offsets count from. True when the section holds a dictionary; `version`
// then holds its CFBundleVersion (zero when it has none).
bool VersionFromSegment(const BinaryView& file, uint64_t sliceStart, uint64_t command, uint64_t commandSize,
                        StringUtils::PackageVersion& version) {
  std::string segment;
  uint32_t sections = 0;
  if (commandSize < kSegment64Size || !file.ReadName(command + 8, 16, segment) ||
      !file.ReadU32LE(command + 64, sections) || segment != "__TEXT") {
    return false;
  }
  for (uint64_t i = 0; i < sections; ++i) {
    const uint64_t record = command + kSegment64Size + i * kSection64Size;
    // Section records lie inside their command.
    if (record + kSection64Size > command + commandSize) return false;
    std::string name;
    uint64_t size = 0;
    uint32_t offset = 0;
    if (!file.ReadName(record, 16, name) || !file.ReadU64LE(record + 40, size) ||
        !file.ReadU32LE(record + 48, offset)) {
      return false;
    }
    if (name != "__info_plist") continue;
    const uint64_t start = sliceStart + offset;
    if (!file.Contains(start, size)) return false;
    const std::string xml(reinterpret_cast<const char*>(file.data() + start), static_cast<std::size_t>(size));
    std::string text;
    files_internal::PlistLookup found = files_internal::LookUpPlistString(xml, "CFBundleVersion", text);
    if (found == files_internal::PlistLookup::kNotADictionary) return false;
    StringUtils::PackageVersion read;
    if (found == files_internal::PlistLookup::kFound)
      StringUtils::GetPackageVersionFromPackageVersionString(text, read);
    version = read;
    return true;
  }
  return false;
}

bool Finish(bool found, const std::string& path, void* logger) {
  if (found) {
    Log(logger, kLogInfo, kComponent, "", "Version for the dylib %s successfully obtained", path.c_str());
  } else {
    Log(logger, kLogError, kComponent, "", "Error Failed to get the dylib %s  version", path.c_str());
  }
  return found;
}

}  // namespace

bool FileUtils::GetDynamicLibraryVersion(const std::string& path, StringUtils::PackageVersion& version,
                                         void* logger) {
  bool found = false;
  {
    MappedFile file(path, logger);
    if (!file.mapped()) return false;
    const BinaryView view = file.view();
    uint32_t magic = 0;
    view.ReadU32LE(0, magic);
    if (magic == kFatMagic || magic == kFatMagicSwapped) {
      Log(logger, kLogInfo, kComponent, "",
          "Dynamic library is universal so calling the GetUniversalDynamicLibraryVersion method");
    } else {
      uint32_t commands = 0;
      if (magic == kMachO64Magic && view.ReadU32LE(16, commands)) {
        uint64_t position = kHeader64Size;
        for (uint32_t i = 0; i < commands && !found; ++i) {
          uint32_t code = 0;
          uint32_t size = 0;
          if (!view.ReadU32LE(position, code) || !view.ReadU32LE(position + 4, size) ||
              size < kLoadCommandMinimum || !view.Contains(position, size)) {
            break;  // the commands run past the file or cannot advance
          }
          if (code == kSegment64Command) found = VersionFromSegment(view, 0, position, size, version);
          position += size;
        }
      }
      return Finish(found, path, logger);
    }
  }
  return GetUniversalDynamicLibraryVersion(path, version, logger);
}

bool FileUtils::GetUniversalDynamicLibraryVersion(const std::string& path,
                                                  StringUtils::PackageVersion& version, void* logger) {
  MappedFile file(path, logger);
  if (!file.mapped()) return false;
  const BinaryView view = file.view();
  bool found = false;
  // Only the first architecture's slice is examined.
  uint32_t sliceStart = 0;
  uint32_t magic = 0;
  uint32_t commands = 0;
  if (view.ReadU32BE(16, sliceStart) && view.ReadU32LE(sliceStart, magic)) {
    if (magic != kMachO64Magic) {
      Log(logger, kLogError, kComponent, "", "magic value of dylib not matched %x", magic);
    } else if (view.ReadU32LE(sliceStart + 16ull, commands) && commands != 0 &&
               view.Contains(sliceStart + kHeader64Size, 0)) {
      uint64_t position = sliceStart + kHeader64Size;
      for (uint32_t visited = 0; visited < commands && !found; ++visited) {
        uint32_t code = 0;
        uint32_t size = 0;
        if (!view.ReadU32LE(position, code) || !view.ReadU32LE(position + 4, size)) break;
        Log(logger, kLogInfo, kComponent, "", "Type of load command 0x%x", code);
        // A command smaller than its own head cannot be passed: the rest of
        // the list is unreadable.
        if (size < kLoadCommandMinimum || !view.Contains(position, size)) break;
        if (code == kSegment64Command) {
          std::string segment;
          uint32_t sections = 0;
          if (view.ReadName(position + 8, 16, segment) && view.ReadU32LE(position + 64, sections)) {
            Log(logger, kLogInfo, kComponent, "", "Segment loaded: %s and it contains sections: %d",
                segment.c_str(), static_cast<int>(sections));
          }
          found = VersionFromSegment(view, sliceStart, position, size, version);
        }
        position += size;
      }
    }
  }
  return Finish(found, path, logger);
}

}  // namespace YarrowUtils
