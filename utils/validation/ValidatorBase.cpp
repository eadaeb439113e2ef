/*
 * Cuts a data file into fixed-size segments, keeps one digest text per segment in a map, and moves
 * that map to and from an XML document. Making a signature fills the map from the file and writes
 * it out; loading fills it from a document; checking reads a file again and compares each
 * segment's digest with the map. Making and checking share one open stream, which is read in order
 * from the start. The digest comes from the derived class through getSignatureStringOfData, so a
 * signature has to be loaded or made before anything can be checked.
 */
#include "utils/validation/ValidatorBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <memory>
#include <new>

#include "utils/files/FileUtils.h"
#include "utils/logging/Logging.h"
#include "utils/strings/StringConversions.h"
#include "utils/xml/XMLParser1.h"

namespace YarrowUtils {

namespace {

constexpr const char* kComponent = "Validator";

// Takes a long long so that 32-bit unsigned sizes and a segment number of 2^32 fit without
// changing sign.
std::string DecimalText(long long value) {
  std::string text;
  StringUtils::LongToNativeString(value, text);
  return text;
}

// A buffer of `size` bytes, not zeroed; null when memory runs out (a
// signature document may name a segment size of up to 2 GiB).
std::unique_ptr<unsigned char[]> SegmentBuffer(uint32_t size) {
  return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[size]);
}

}  // namespace

ValidatorBase::ValidatorBase(ValidatorType type) : type_(type) {}

ValidatorBase::~ValidatorBase() { closeDataFile(); }

void ValidatorBase::setLogger(void* logger) { logger_ = logger; }

uint32_t ValidatorBase::getSegmentSize() { return segmentSize_; }

uint32_t ValidatorBase::getSegmentCount() { return segmentCount_; }

uint64_t ValidatorBase::getFileSize() {
  // Without segments the size() - 1 below would wrap around.
  if (segments_.empty()) {
    return 0;
  }
  // Every segment but the last is full: 3 segments of size 4 with a last one of 2 give 2 + 2 * 4 =
  // 10. The cast keeps the product in 64 bits, as files may exceed 4 GiB.
  return lastSegmentSize_ + static_cast<uint64_t>(segments_.size() - 1) * segmentSize_;
}

// --- The data file ------------------------------------------------------------------

bool ValidatorBase::openDataFile(const std::string& path) {
  closeDataFile();
  // Only a regular file: opening a pipe would block, a folder reads nothing.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  struct stat status {};
  // The type is taken from the open descriptor, not from the path, so it describes the very file
  // that will be read.
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    dataFile_ = fdopen(fd, "rb");
  }
  if (dataFile_ == nullptr) {
    // fdopen takes over the descriptor only when it succeeds; in the other cases it still has to
    // be closed here.
    close(fd);
  }
  return dataFile_ != nullptr;
}

// fread keeps reading until `length` bytes are there or the file ends or fails, so a short count
// comes only at the end of the data and segment boundaries stay at multiples of `length`. A false
// result does not tell the end from an error; dataFileFailed does.
bool ValidatorBase::readNextSegment(unsigned char* buffer, uint32_t length, uint32_t* read) {
  if (dataFile_ == nullptr || buffer == nullptr || read == nullptr) {
    return false;
  }
  *read = static_cast<uint32_t>(fread(buffer, 1, length, dataFile_));
  return *read != 0;
}

bool ValidatorBase::closeDataFile() {
  if (dataFile_ == nullptr) {
    return false;
  }
  // The stream is gone after fclose even when it reports a failure.
  const bool closed = fclose(dataFile_) == 0;
  dataFile_ = nullptr;
  return closed;
}

// The error flag lives in the stream, so this has to be asked before closeDataFile, after which it
// answers false.
bool ValidatorBase::dataFileFailed() const { return dataFile_ != nullptr && ferror(dataFile_) != 0; }

// --- Making a signature ---------------------------------------------------------------

bool ValidatorBase::createSignatureFile(const std::string& dataPath, const std::string& signaturePath,
                                        uint32_t segmentSize) {
  if (!openDataFile(dataPath)) {
    Log(logger_, kLogError, kComponent, "createSignatureFile", "Data file could not be opened at path %s",
        dataPath.c_str());
    return false;
  }
  // A null buffer stands for both a segment size of 0 and a failed allocation. Nothing recorded
  // has been changed yet, so an earlier signature survives either one.
  std::unique_ptr<unsigned char[]> buffer = segmentSize != 0 ? SegmentBuffer(segmentSize) : nullptr;
  if (buffer == nullptr) {
    closeDataFile();
    return false;
  }
  segmentSize_ = segmentSize;
  segments_.clear();
  lastSegmentSize_ = 0;
  bool ok = true;
  uint32_t read = 0;
  // Ten bytes with a segment size of 4 are read as 4, 4 and 2 bytes under the indexes 0, 1 and 2;
  // the fourth read gets nothing and ends the loop.
  for (uint32_t index = 0; readNextSegment(buffer.get(), segmentSize, &read); ++index) {
    // Overwritten in each round, so the size of the final read is what stays.
    lastSegmentSize_ = read;
    std::string digest;
    // The call stands before `&& ok` so that it runs for each segment even after a failure, while
    // one failure still keeps `ok` false.
    ok = getSignatureStringOfData(buffer.get(), read, digest) && ok;
    segments_[index] = digest;
    // Another ++index would wrap to 0 and overwrite the first segment's digest.
    if (index == std::numeric_limits<uint32_t>::max()) {
      ok = false;  // more segments than can be numbered
      break;
    }
  }
  // A read error must not pass for the end of the file.
  ok = ok && !dataFileFailed() && outputToXML(signaturePath);
  closeDataFile();
  return ok;
}

// The && chain stops at the first step that fails. Its last call hands back the `segments` node,
// which the loop then uses as parent; the map's order makes the segments come out in ascending
// number.
bool ValidatorBase::outputToXML(const std::string& path) {
  XMLParser1 document(logger_);
  void* root = nullptr;
  void* segments = nullptr;
  bool ok =
      document.initWithXMLString("<validationInfo/>") && document.getRootNode(root) &&
      document.addChildToNode("segmentSize", DecimalText(segmentSize_), root) &&
      document.addChildToNode("version", "1.0", root) &&
      document.addChildToNode("algorithm", algorithm_, root) &&
      document.addChildToNode("segmentCount", DecimalText(static_cast<long long>(segments_.size())), root) &&
      document.addChildToNode("lastSegmentSize", DecimalText(lastSegmentSize_), root) &&
      document.addChildToNode("segments", "", root, segments);
  for (auto entry = segments_.begin(); ok && entry != segments_.end(); ++entry) {
    void* segment = nullptr;
    // Documents number segments from 1, the map from 0. The sum is made in 64 bits, so the highest
    // index does not become number 0.
    ok = document.addChildToNode("segment", entry->second, segments, segment) &&
         document.addAttributeToNode(segment, "segmentNumber", DecimalText(entry->first + 1LL));
  }
  return ok && document.writeXMLToFilePathInUTF8(path, true);
}

// --- Loading a signature --------------------------------------------------------------

bool ValidatorBase::initializeWithSignatureString(const std::string& signature) {
  return initialize(signature);
}

bool ValidatorBase::initializeWithSignatureFilePath(const std::string& signaturePath) {
  std::string signature;
  // When the file cannot be read, initialize is not reached and the loaded signature stays as it
  // was.
  return FileUtils::LoadContentOfFileAtPath(signaturePath, signature) && initialize(signature);
}

bool ValidatorBase::initialize(const std::string& signature) {
  // Logs and yields false in one step, so each check below can return it directly; `value` matters
  // only to formats with a %s.
  auto fail = [this](const char* format, const char* value = "") {
    Log(logger_, kLogError, kComponent, "initialize", format, value);
    return false;
  };
  XMLParser1 document(logger_);
  if (!document.initWithXMLString(signature)) {
    return fail("Signature file could not be initialized");
  }
  // Sizes and counts must be positive: a negative text would become a huge
  // unsigned number.
  std::string text;
  if (!document.stringValueForXQuery("//validationInfo/segmentSize", text)) {
    return fail("Segment size not specified");
  }
  // Text that is no number, such as "many", is refused by the same check as 0 and negative values.
  const int segmentSize = StringUtils::NativeStringToInt(text);
  if (segmentSize <= 0) {
    return fail("Invalid segment size (%s) specified", text.c_str());
  }
  segmentSize_ = static_cast<uint32_t>(segmentSize);

  if (!document.stringValueForXQuery("//validationInfo/lastSegmentSize", text)) {
    return fail("Last segment size not specified");
  }
  const int lastSegmentSize = StringUtils::NativeStringToInt(text);
  if (lastSegmentSize <= 0) {
    return fail("Invalid Last segment size (%s) specified", text.c_str());
  }
  // The last segment may be full but not longer: 4 of 4 passes, 5 of 4 does not. The cast is
  // harmless because the value is known to be positive here.
  if (static_cast<uint32_t>(lastSegmentSize) > segmentSize_) {
    return fail("Last segment size is more than segment size");
  }
  lastSegmentSize_ = static_cast<uint32_t>(lastSegmentSize);

  if (!document.stringValueForXQuery("//validationInfo/segmentCount", text)) {
    return fail("Segment count not specified");
  }
  const int segmentCount = StringUtils::NativeStringToInt(text);
  if (segmentCount <= 0) {
    return fail("Segment count is invalid");
  }
  segmentCount_ = static_cast<uint32_t>(segmentCount);

  int count = 0;
  void* nodes = document.getNodeListForXQuery("//validationInfo/segments/segment", &count);
  // The stated count must equal the number of segment elements, so a document that lost some of
  // them is refused before the old digests are dropped.
  if (nodes == nullptr || count != segmentCount) {
    return fail("Segment count mismatch in the validation information");
  }
  // The digests of an earlier signature do not carry over.
  segments_.clear();
  for (int i = 0; i < count; ++i) {
    void* node = document.getNodeAtIndexFromNodeList(nodes, i);
    const XMLParser1::StringMap attributes = document.getAttrsMapOfNode(node);
    const auto number = attributes.find("segmentNumber");
    // A missing attribute counts as 0 and, like any number below 1, leaves its element out. The
    // map can therefore hold fewer entries than segmentCount_.
    const int segmentNumber = number != attributes.end() ? StringUtils::NativeStringToInt(number->second) : 0;
    if (segmentNumber > 0) {
      std::string digest;
      document.getNodeXMLString(node, digest);
      // Number 1 goes to index 0; when a number is repeated, the later element replaces the
      // earlier one.
      segments_[static_cast<uint32_t>(segmentNumber - 1)] = digest;
    }
  }
  return true;
}

// --- Checking -------------------------------------------------------------------------

bool ValidatorBase::isSegmentValid(const unsigned char* data, uint32_t length, uint32_t index) {
  // find, unlike operator[], adds no entry for an unknown index; an added one would change what
  // getFileSize returns.
  const auto expected = segments_.find(index);
  if (expected == segments_.end()) {
    Log(logger_, kLogError, kComponent, "isSegmentValid",
        "SegmentID %lu is not present in validationXML MAP structure", static_cast<unsigned long>(index));
    return false;
  }
  std::string digest;
  if (!getSignatureStringOfData(data, length, digest)) {
    Log(logger_, kLogError, kComponent, "isSegmentValid",
        "Failed to calculate the DataSignature of the downloaded data segment (segmentID=%lu)",
        static_cast<unsigned long>(index));
    return false;
  }
  // The comparison is of text and so case-sensitive: a recorded digest has to use the lower-case
  // digits that getHashValueInHex writes.
  if (digest != expected->second) {
    Log(logger_, kLogError, kComponent, "isSegmentValid",
        "Signature MISMATCH of segmentID %lu Download Data Signature = %s and Signature from ValidationXML = "
        "%s",
        static_cast<unsigned long>(index), digest.c_str(), expected->second.c_str());
    return false;
  }
  return true;
}

bool ValidatorBase::isAssetValid(const std::string& path) {
  uint64_t size = 0;
  // The cheap checks come first: a file of the wrong size is refused without being opened as the
  // data file or hashed.
  if (segments_.empty() || segmentSize_ == 0 || !FileUtils::PathExists(path) ||
      !FileUtils::GetFileSize(path, size) || size != getFileSize()) {
    return false;
  }
  if (!openDataFile(path)) {
    Log(logger_, kLogError, kComponent, "isAssetValid", "Data file could not be opened at path %s",
        path.c_str());
    return false;
  }
  std::unique_ptr<unsigned char[]> buffer = SegmentBuffer(segmentSize_);
  bool valid = buffer != nullptr;
  uint32_t read = 0;
  // `valid` is tested before the read, so checking stops at the first bad segment and the rest of
  // the file is not read.
  for (uint32_t index = 0; valid && readNextSegment(buffer.get(), segmentSize_, &read); ++index) {
    valid = isSegmentValid(buffer.get(), read, index);
  }
  // A read error also ends the loop, and the segments read until then may all have matched.
  valid = valid && !dataFileFailed();
  closeDataFile();
  return valid;
}

bool ValidatorBase::getHashValueInHex(const unsigned char* bytes, uint32_t count, char* buffer,
                                      uint32_t bufferLength) {
  // The need is worked out in 64 bits: in 32 bits a count of 0x80000000 would double to 0, and a
  // buffer of 1 would seem large enough.
  if (buffer == nullptr || (bytes == nullptr && count != 0) ||
      static_cast<uint64_t>(bufferLength) < 2 * static_cast<uint64_t>(count) + 1) {
    Log(logger_, kLogError, kComponent, "getHashValueInHex",
        "Failed in getHashValueInHex  while calculating buffer requirement");
    return false;
  }
  static const char kDigits[] = "0123456789abcdef";
  for (uint32_t i = 0; i < count; ++i) {
    // The high nibble comes first: 0xa5 gives 'a' from 0xa5 >> 4 = 10, then '5' from 0xa5 & 0x0F =
    // 5.
    buffer[2 * i] = kDigits[bytes[i] >> 4];
    buffer[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  buffer[2 * static_cast<uint64_t>(count)] = '\0';
  return true;
}

}  // namespace YarrowUtils
