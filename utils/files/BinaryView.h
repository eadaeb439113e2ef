// A bounds-checked view of a file's bytes, for reading the fixed binary
// layouts of disk-image trailers and executables. Internal to the utility
// library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace YarrowUtils {
namespace files_internal {

// Every read names an offset and a length and fails, reading nothing, when
// that range does not lie wholly inside the bytes. The view does not own the
// bytes; they must outlive it.
class BinaryView {
 public:
  BinaryView(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t size() const { return size_; }
  const uint8_t* data() const { return data_; }

  // Whether [offset, offset + length) lies inside the bytes.
  bool Contains(uint64_t offset, uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }

  bool ReadU32LE(uint64_t offset, uint32_t& out) const { return Read(offset, 4, false, out); }
  bool ReadU32BE(uint64_t offset, uint32_t& out) const { return Read(offset, 4, true, out); }
  bool ReadU64LE(uint64_t offset, uint64_t& out) const { return Read(offset, 8, false, out); }
  bool ReadU64BE(uint64_t offset, uint64_t& out) const { return Read(offset, 8, true, out); }
  bool ReadU16LE(uint64_t offset, uint16_t& out) const { return Read(offset, 2, false, out); }

  // A fixed-size name field: its bytes up to the first NUL, at most `length`.
  bool ReadName(uint64_t offset, std::size_t length, std::string& out) const {
    if (!Contains(offset, length)) return false;
    const char* start = reinterpret_cast<const char*>(data_ + offset);
    out.assign(start, strnlen(start, length));
    return true;
  }

 private:
  template <typename T>
  bool Read(uint64_t offset, unsigned length, bool bigEndian, T& out) const {
    if (!Contains(offset, length)) return false;
    T value = 0;
    for (unsigned i = 0; i < length; ++i) {
      unsigned index = bigEndian ? i : length - 1 - i;
      value = static_cast<T>((value << 8) | data_[offset + index]);
    }
    out = value;
    return true;
  }

  const uint8_t* data_;
  std::size_t size_;
};

}  // namespace files_internal
}  // namespace YarrowUtils
