/*
 * Runs the base class through SHA256Validator on small files in a temporary folder: making
 * signature documents, loading them, and checking whole files and single segments. Most tests use
 * a segment size of 4, so the expected boundaries can be worked out by hand. Failures are told
 * apart by their exact log lines, kept by a recording logger, and leaked files by counting the
 * process's open descriptors before and after.
 */
#include "utils/validation/ValidatorBase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "utils/validation/SHA256Validator.h"
#include "utils/xml/XMLParser1.h"

namespace YarrowUtils {
namespace {

using logging_test::RecordingLogger;
using tessaly::testing::TempDir;

void WriteFile(const std::string& path, const std::string& bytes) {
  // The stream is a temporary that is flushed and closed at the end of this statement, so the
  // bytes are in the file before the caller goes on. An existing file is truncated, which lets
  // tests rewrite the same path.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The expected digests come from the class under test, so the tests using this check segmentation,
// numbering and document layout; the digest itself is compared with fixed values in
// SHA256ValidatorTest.
std::string Sha256(const std::string& bytes) {
  SHA256Validator validator;
  std::string digest;
  EXPECT_TRUE(validator.getSignatureStringOfData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 static_cast<uint32_t>(bytes.size()), digest));
  return digest;
}

// The number of file descriptors the process holds.
long OpenDescriptors() { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); }

// A signature document with the given children of validationInfo.
std::string Signature(const std::string& children) {
  return "<validationInfo>" + children + "</validationInfo>";
}

// Members are destroyed in reverse order, so the validator goes before the logger it points to,
// and the folder goes last.
class ValidatorTest : public ::testing::Test {
 protected:
  void SetUp() override { validator.setLogger(&logger); }

  // Looks through all recorded lines, so a test can ask for one message without fixing how many
  // others were logged. Level, component, tag and text must match in the same line.
  bool Logged(const std::string& tag, const std::string& text) {
    for (const auto& line : logger.lines) {
      if (line.level == 50 && line.component == "Validator" && line.tag == tag && line.formatted == text) {
        return true;
      }
    }
    return false;
  }

  TempDir dir;
  RecordingLogger logger;
  SHA256Validator validator;
};

TEST_F(ValidatorTest, SignatureFileRecordsEachSegment) {
  // Ten bytes at a segment size of 4 make the segments "0123", "4567" and "89".
  WriteFile(dir.file("data"), "0123456789");
  ASSERT_TRUE(validator.createSignatureFile(dir.file("data"), dir.file("sig.xml"), 4));
  // Worked out from the recorded segments as 2 + 2 * 4, not read from the file.
  EXPECT_EQ(validator.getFileSize(), 10u);
  EXPECT_EQ(validator.getSegmentSize(), 4u);

  std::ifstream file(dir.file("sig.xml"));
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The whole text is compared, so element order, indentation, numbering from 1 and the final
  // newline are all pinned down.
  EXPECT_EQ(written,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<validationInfo>\n"
            "  <segmentSize>4</segmentSize>\n"
            "  <version>1.0</version>\n"
            "  <algorithm>TYPE2</algorithm>\n"
            "  <segmentCount>3</segmentCount>\n"
            "  <lastSegmentSize>2</lastSegmentSize>\n"
            "  <segments>\n"
            "    <segment segmentNumber=\"1\">" +
                Sha256("0123") +
                "</segment>\n"
                "    <segment segmentNumber=\"2\">" +
                Sha256("4567") +
                "</segment>\n"
                "    <segment segmentNumber=\"3\">" +
                Sha256("89") +
                "</segment>\n"
                "  </segments>\n"
                "</validationInfo>\n");
  // A signature made without trouble logs nothing.
  EXPECT_TRUE(logger.lines.empty());
}

TEST_F(ValidatorTest, FilesAreCheckedAgainstALoadedSignature) {
  // The contents cover a short last segment (10 bytes), a last segment that is exactly full (8)
  // and a single segment shorter than the segment size (1).
  for (const std::string content : {"0123456789", "01234567", "x"}) {
    WriteFile(dir.file("data"), content);
    SHA256Validator maker;
    ASSERT_TRUE(maker.createSignatureFile(dir.file("data"), dir.file("sig.xml"), 4));

    SHA256Validator checker;
    checker.setLogger(&logger);
    ASSERT_TRUE(checker.initializeWithSignatureFilePath(dir.file("sig.xml"))) << content;
    EXPECT_EQ(checker.getFileSize(), content.size());
    // Rounds up: 10, 8 and 1 bytes give 3, 2 and 1 segments.
    EXPECT_EQ(checker.getSegmentCount(), (content.size() + 3) / 4);
    EXPECT_TRUE(checker.isAssetValid(dir.file("data"))) << content;

    // One changed byte fails its segment; another size fails at once.
    std::string changed = content;
    // Flipping one bit keeps the length, so the file passes the size check and the digest
    // comparison has to catch the change.
    changed.back() ^= 1;
    WriteFile(dir.file("data"), changed);
    logger.lines.clear();
    EXPECT_FALSE(checker.isAssetValid(dir.file("data")));
    // The 0-based index of the segment holding the last byte: 9 / 4 = 2, 7 / 4 = 1 and 0 / 4 = 0.
    // substr(last * 4) is then just that segment's bytes.
    const unsigned long last = static_cast<unsigned long>((content.size() - 1) / 4);
    EXPECT_TRUE(Logged("isSegmentValid",
                       "Signature MISMATCH of segmentID " + std::to_string(last) +
                           " Download Data Signature = " + Sha256(changed.substr(last * 4)) +
                           " and Signature from ValidationXML = " + Sha256(content.substr(last * 4))));
    // One byte more than the signature describes, so the size check refuses the file before any
    // segment is read.
    WriteFile(dir.file("data"), content + "!");
    EXPECT_FALSE(checker.isAssetValid(dir.file("data")));
  }
  SHA256Validator checker;
  EXPECT_FALSE(checker.initializeWithSignatureFilePath(dir.file("missing.xml")));
  // The failed load left no segments, and without them no file counts as valid.
  EXPECT_FALSE(checker.isAssetValid(dir.file("data")));
}

TEST_F(ValidatorTest, SegmentsAreCheckedByIndex) {
  // The document has no version or algorithm element: loading does not ask for them.
  ASSERT_TRUE(validator.initializeWithSignatureString(Signature(
      "<segmentSize>3</segmentSize><lastSegmentSize>1</lastSegmentSize><segmentCount>2</segmentCount>"
      "<segments><segment segmentNumber='1'>" +
      Sha256("abc") + "</segment><segment segmentNumber='2'>" + Sha256("d") + "</segment></segments>")));
  const auto* bytes = reinterpret_cast<const unsigned char*>("abcd");
  // Segment 0 is "abc" and segment 1 is "d", three bytes further on.
  EXPECT_TRUE(validator.isSegmentValid(bytes, 3, 0));
  EXPECT_TRUE(validator.isSegmentValid(bytes + 3, 1, 1));
  // Right bytes under the wrong index: "abc" is compared with the digest recorded for "d". Index
  // 7, in contrast, has no digest at all and is refused before anything is hashed.
  EXPECT_FALSE(validator.isSegmentValid(bytes, 3, 1));
  EXPECT_FALSE(validator.isSegmentValid(bytes, 3, 7));
  EXPECT_TRUE(Logged("isSegmentValid", "SegmentID 7 is not present in validationXML MAP structure"));
  // 1 + 1 * 3: the last segment plus one full one.
  EXPECT_EQ(validator.getFileSize(), 4u);
}

// Each document gets past the checks before the one it is meant to fail, so the cases follow the
// order of the steps in initialize. Reordering those steps can change which message a document
// gives.
TEST_F(ValidatorTest, MalformedSignaturesAreRefused) {
  const std::string sizes = "<segmentSize>4</segmentSize><lastSegmentSize>2</lastSegmentSize>";
  const std::string one = "<segments><segment segmentNumber='1'>d</segment></segments>";
  static const struct {
    std::string document;
    std::string line;
  } cases[] = {
      {"not xml", "Signature file could not be initialized"},
      {Signature("<lastSegmentSize>2</lastSegmentSize>"), "Segment size not specified"},
      {Signature("<segmentSize>0</segmentSize>"), "Invalid segment size (0) specified"},
      {Signature("<segmentSize>many</segmentSize>"), "Invalid segment size (many) specified"},
      {Signature("<segmentSize>-4</segmentSize>"), "Invalid segment size (-4) specified"},
      {Signature("<segmentSize>4</segmentSize>"), "Last segment size not specified"},
      {Signature("<segmentSize>4</segmentSize><lastSegmentSize>0</lastSegmentSize>"),
       "Invalid Last segment size (0) specified"},
      {Signature("<segmentSize>4</segmentSize><lastSegmentSize>-1</lastSegmentSize>"),
       "Invalid Last segment size (-1) specified"},
      {Signature("<segmentSize>4</segmentSize><lastSegmentSize>5</lastSegmentSize>"),
       "Last segment size is more than segment size"},
      {Signature(sizes + one), "Segment count not specified"},
      {Signature(sizes + "<segmentCount>0</segmentCount>" + one), "Segment count is invalid"},
      {Signature(sizes + "<segmentCount>-1</segmentCount>" + one), "Segment count is invalid"},
      {Signature(sizes + "<segmentCount>3</segmentCount><segments><segment segmentNumber='1'>a</segment>"
                         "<segment segmentNumber='2'>b</segment></segments>"),
       "Segment count mismatch in the validation information"},
      {Signature(sizes + "<segmentCount>1</segmentCount>"),
       "Segment count mismatch in the validation information"},
  };
  for (const auto& c : cases) {
    logger.lines.clear();
    // A new validator per case, so neither sizes nor segments from another document can influence
    // the result.
    SHA256Validator fresh;
    fresh.setLogger(&logger);
    EXPECT_FALSE(fresh.initializeWithSignatureString(c.document)) << c.document;
    EXPECT_TRUE(Logged("initialize", c.line)) << c.document;
    // Some of these documents get their sizes stored before they are refused, but the size stays 0
    // because no segment was recorded.
    EXPECT_EQ(fresh.getFileSize(), 0u);
  }
}

// All four elements count towards segmentCount, so the document loads. The ones with no number, 0
// and -3 are then left out, and only number 2 is recorded, at index 1.
TEST_F(ValidatorTest, SegmentsWithoutUsableNumbersAreSkipped) {
  ASSERT_TRUE(validator.initialize(Signature(
      "<segmentSize>4</segmentSize><lastSegmentSize>4</lastSegmentSize><segmentCount>4</"
      "segmentCount><segments>"
      "<segment>a</segment><segment segmentNumber='0'>b</segment><segment segmentNumber='-3'>c</segment>"
      "<segment segmentNumber='2'>d</segment></segments>")));
  // This is the number stated in the document, not the number of digests recorded.
  EXPECT_EQ(validator.getSegmentCount(), 4u);
  EXPECT_EQ(validator.getFileSize(), 4u);  // one usable segment
  // Index 0 would need an element numbered 1, and there is none.
  EXPECT_FALSE(validator.isSegmentValid(reinterpret_cast<const unsigned char*>("x"), 1, 0));
  EXPECT_TRUE(Logged("isSegmentValid", "SegmentID 0 is not present in validationXML MAP structure"));
}

// A new signature replaces the segments of the one before, whether loaded
// or made.
TEST_F(ValidatorTest, SegmentsOfAnEarlierSignatureDoNotCarryOver) {
  // Three segments first, then one, so leftovers at the indexes 1 and 2 would show.
  WriteFile(dir.file("long"), "0123456789ab");
  WriteFile(dir.file("short"), "0123");
  ASSERT_TRUE(validator.createSignatureFile(dir.file("long"), dir.file("long.xml"), 4));
  ASSERT_TRUE(validator.createSignatureFile(dir.file("short"), dir.file("short.xml"), 4));
  // With the two old segments still there this would be 4 + 2 * 4 = 12.
  EXPECT_EQ(validator.getFileSize(), 4u);
  XMLParser1 document;
  ASSERT_TRUE(document.initWithXMLPath(dir.file("short.xml")));
  int count = 0;
  // The written document is checked as well, since it is built from the same map.
  EXPECT_NE(document.getNodeListForXQuery("//segment", &count), nullptr);
  EXPECT_EQ(count, 1);

  // The same for loading: the second document has to replace the three digests of the first, or
  // the size comparison in isAssetValid would fail.
  SHA256Validator checker;
  ASSERT_TRUE(checker.initializeWithSignatureFilePath(dir.file("long.xml")));
  ASSERT_TRUE(checker.initializeWithSignatureFilePath(dir.file("short.xml")));
  EXPECT_EQ(checker.getFileSize(), 4u);
  EXPECT_TRUE(checker.isAssetValid(dir.file("short")));
}

TEST_F(ValidatorTest, EmptyFileHasASignatureWithoutSegments) {
  WriteFile(dir.file("empty"), "");
  ASSERT_TRUE(validator.createSignatureFile(dir.file("empty"), dir.file("sig.xml"), 4));
  EXPECT_EQ(validator.getFileSize(), 0u);  // no segments: no size, and no wrap-around
  XMLParser1 document;
  ASSERT_TRUE(document.initWithXMLPath(dir.file("sig.xml")));
  std::string value;
  EXPECT_TRUE(document.stringValueForXQuery("//segmentCount", value));
  EXPECT_EQ(value, "0");
  // The sizes agree at 0, but a validator without segments accepts no file.
  EXPECT_FALSE(validator.isAssetValid(dir.file("empty")));
  SHA256Validator checker;
  // Such a document can be written but not loaded: its last segment size is 0, and loading asks
  // for a positive one.
  EXPECT_FALSE(checker.initializeWithSignatureFilePath(dir.file("sig.xml")));
}

// /proc/self/mem is a regular file whose first page cannot be read.
TEST_F(ValidatorTest, AReadErrorIsNotTheEndOfTheFile) {
  // Shows that opening works here, so the failure below comes from reading.
  ASSERT_TRUE(validator.openDataFile("/proc/self/mem"));
  validator.closeDataFile();
  EXPECT_FALSE(validator.createSignatureFile("/proc/self/mem", dir.file("sig.xml"), 4));
  // The read error is noticed before the document is written, so no signature of a partly read
  // file is left behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("sig.xml")));
}

TEST_F(ValidatorTest, DataFilesAreClosedOnEveryPath) {
  WriteFile(dir.file("data"), "0123456789");
  // The directory iterator holds a descriptor of its own while counting; it is part of each count
  // and cancels out in the comparisons.
  const long before = OpenDescriptors();
  // The first two calls fail with the data file already open: at the segment size of 0, and when
  // the document cannot be written into a folder that does not exist. The third fails at opening.
  EXPECT_FALSE(validator.createSignatureFile(dir.file("data"), dir.file("sig.xml"), 0));
  EXPECT_FALSE(validator.createSignatureFile(dir.file("data"), dir.file("missing/sig.xml"), 4));
  EXPECT_FALSE(validator.createSignatureFile(dir.file("missing"), dir.file("sig.xml"), 4));
  EXPECT_TRUE(Logged("createSignatureFile", "Data file could not be opened at path " + dir.file("missing")));
  EXPECT_TRUE(validator.createSignatureFile(dir.file("data"), dir.file("sig.xml"), 4));
  EXPECT_TRUE(validator.isAssetValid(dir.file("data")));
  // Same length, but the second segment is now "x567", so checking stops there with the rest of
  // the file unread and the stream still has to be closed.
  WriteFile(dir.file("data"), "0123x56789");
  EXPECT_FALSE(validator.isAssetValid(dir.file("data")));
  EXPECT_EQ(OpenDescriptors(), before);

  // Opening over an open file closes it first.
  ASSERT_TRUE(validator.openDataFile(dir.file("data")));
  ASSERT_TRUE(validator.openDataFile(dir.file("sig.xml")));
  // One more than before, not two: only the second file is still open.
  EXPECT_EQ(OpenDescriptors(), before + 1);
  unsigned char buffer[5];
  uint32_t read = 0;
  ASSERT_TRUE(validator.readNextSegment(buffer, 5, &read));
  // The first bytes of the signature document, so the reads go to the file opened last.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), read), "<?xml");
  EXPECT_TRUE(validator.closeDataFile());
  EXPECT_EQ(OpenDescriptors(), before);
  // Nothing is open any more, which closing and reading both report as false.
  EXPECT_FALSE(validator.closeDataFile());
  EXPECT_FALSE(validator.readNextSegment(buffer, 5, &read));

  // Only regular files are opened: a pipe would block, a folder reads nothing.
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  // With O_NONBLOCK the read end of a pipe opens at once even without a writer, and the type check
  // then refuses it. A folder can also be opened for reading and is turned away by the same check.
  // The count below shows that both descriptors were given back.
  EXPECT_FALSE(validator.openDataFile(dir.file("pipe")));
  EXPECT_FALSE(validator.openDataFile(dir.path()));
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace YarrowUtils
