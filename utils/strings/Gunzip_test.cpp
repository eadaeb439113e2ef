#include "utils/strings/Gunzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Compresses `data` with zlib; window bits 31 give the gzip format, 15 the
// zlib wrapper, -15 raw deflate.
std::string Deflate(const std::string& data, int windowBits) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string Gzip(const std::string& data) { return Deflate(data, 31); }

// Bytes that do not compress: a simple linear congruential sequence.
std::string NoiseBytes(std::size_t size) {
  std::string data(size, '\0');
  uint32_t state = 12345;
  for (char& c : data) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return data;
}

TEST(GunzipTest, InflatesGzipStreamsOfAnySize) {
  const std::string cases[] = {
      "hello, world", std::string(1, '\0'),
      std::string(3 * 1000 * 1000, 'a'),  // output far larger than the input
      NoiseBytes(300 * 1000),             // input larger than one step
  };
  for (const std::string& data : cases) {
    std::string out = "old";
    EXPECT_TRUE(StringUtils::GunzipString(Gzip(data), out));
    EXPECT_TRUE(out == data) << "size " << data.size();
  }
}

TEST(GunzipTest, EmptyInputGivesEmptyOutput) {
  std::string out = "old";
  EXPECT_TRUE(StringUtils::GunzipString("", out));
  EXPECT_EQ(out, "");
}

TEST(GunzipTest, BytesAfterTheStreamAreIgnored) {
  std::string out;
  EXPECT_TRUE(StringUtils::GunzipString(Gzip("payload") + "trailing", out));
  EXPECT_EQ(out, "payload");
}

TEST(GunzipTest, DataThatIsNotACompleteGzipStreamFails) {
  const std::string data = "The quick brown fox jumps over the lazy dog. " + NoiseBytes(2000);
  const std::string gzip = Gzip(data);
  std::string corrupted = gzip;
  corrupted[corrupted.size() / 2] = static_cast<char>(corrupted[corrupted.size() / 2] ^ 0x55);
  std::string badChecksum = gzip;
  badChecksum[badChecksum.size() - 6] = static_cast<char>(badChecksum[badChecksum.size() - 6] ^ 1);

  const std::string cases[] = {
      Deflate(data, 15),   // zlib wrapper
      Deflate(data, -15),  // raw deflate
      "not compressed at all",
      std::string(1, '\x1f'),
      gzip.substr(0, 10),               // header only
      gzip.substr(0, gzip.size() / 2),  // cut in the data
      gzip.substr(0, gzip.size() - 1),  // cut in the trailer
      corrupted,
      badChecksum,
  };
  for (const std::string& input : cases) {
    std::string out = "old";
    EXPECT_FALSE(StringUtils::GunzipString(input, out)) << "input size " << input.size();
    EXPECT_EQ(out, "old");
  }
}

}  // namespace
