#include <array>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 6-bit value of every byte; characters outside the alphabet give 0.
constexpr std::array<unsigned char, 256> MakeDecodingTable() {
  std::array<unsigned char, 256> table{};
  for (unsigned char v = 0; v < 64; ++v) table[static_cast<unsigned char>(kAlphabet[v])] = v;
  return table;
}
constexpr std::array<unsigned char, 256> kDecodingTable = MakeDecodingTable();

// Characters the decoder reads; all others are skipped as noise.
bool IsAdmitted(char c) { return (c >= '0' && c <= 'z' && c != '_') || c == '+' || c == '/'; }

}  // namespace

void Base64Encode(const unsigned char* data, std::size_t size, std::string& out) {
  out.reserve(out.size() + (size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  if (size - i == 1) {
    const unsigned v = data[i] << 16;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.append("==");
  } else if (size - i == 2) {
    const unsigned v = (data[i] << 16) | (data[i + 1] << 8);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
}

bool Base64Decode(const char* text, std::string& out) {
  for (;;) {
    char group[4];
    int collected = 0;
    while (collected < 4 && *text != '\0') {
      const char c = *text++;
      if (IsAdmitted(c)) group[collected++] = c;
    }
    if (collected == 0) return true;
    if (collected < 4) return false;
    if (group[0] == '=' || group[1] == '=') return false;
    if (group[2] == '=' && group[3] != '=') return false;
    const unsigned v = (kDecodingTable[static_cast<unsigned char>(group[0])] << 18) |
                       (kDecodingTable[static_cast<unsigned char>(group[1])] << 12) |
                       (kDecodingTable[static_cast<unsigned char>(group[2])] << 6) |
                       kDecodingTable[static_cast<unsigned char>(group[3])];
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    if (group[2] == '=') continue;
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    if (group[3] == '=') continue;
    out.push_back(static_cast<char>(v & 0xFF));
  }
}

}  // namespace platform
