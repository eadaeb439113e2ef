// Segment-by-segment checking of a data file against a signature document.
//
// A signature document ("validationInfo" XML) lists the digest text of each
// fixed-size segment of a data file; segment i (0-based) is the bytes from
// i * segment size up to the next segment or the end of the file. A validator
// loads such a document and checks a file or single segments against it, or
// makes one for a file. The digest itself comes from the concrete kind
// (SHA256Validator).
//
// Failures are logged at level 50, component "Validator", with the
// operation's name as tag, through this object's logger first (see
// utils/logging/Logging.h). A validator is used by one thread at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace YarrowUtils {

// The kind of a validator.
enum ValidatorType : int32_t {
  kValidatorTypeSHA256 = 2,
};

class ValidatorBase {
 public:
  // Closes the data file if one is still open.
  virtual ~ValidatorBase();

  ValidatorBase(const ValidatorBase&) = delete;
  ValidatorBase& operator=(const ValidatorBase&) = delete;

  // Reads the data file segment by segment (`segmentSize` bytes each, not 0),
  // records each segment's digest and writes the signature document to
  // `signaturePath`. Segments recorded before are dropped first. An empty
  // file gives a document without segments. False when the file cannot be
  // opened or read, a digest fails or the document cannot be written. The
  // data file is closed on every path.
  virtual bool createSignatureFile(const std::string& dataPath, const std::string& signaturePath,
                                   uint32_t segmentSize);
  // initialize with the document text.
  virtual bool initializeWithSignatureString(const std::string& signature);
  // initialize with the content of the file; false when it cannot be read.
  virtual bool initializeWithSignatureFilePath(const std::string& signaturePath);
  // Whether the digest of the `length` bytes equals, byte for byte, the one
  // recorded for segment `index`; false (logged) when the index is not
  // recorded or the digest fails.
  virtual bool isSegmentValid(const unsigned char* data, uint32_t length, uint32_t index);
  // out := the digest of the bytes as text.
  virtual bool getSignatureStringOfData(const unsigned char* data, uint32_t length, std::string& out) = 0;
  // The size of the file the recorded segments describe: last segment size +
  // (segments - 1) * segment size; 0 without segments.
  virtual uint64_t getFileSize();
  virtual uint32_t getSegmentSize();
  // The segment count read from the signature document.
  virtual uint32_t getSegmentCount();
  // Whether the file at `path` exists, has the size of getFileSize and each
  // of its segments is valid. False without a loaded signature. The data file
  // is closed on every path.
  virtual bool isAssetValid(const std::string& path);
  // Loads a signature document: segment size, last segment size (not above
  // the segment size), segment count and one digest per segment, numbered by
  // its "segmentNumber" attribute from 1. False, logged, for a document that
  // does not parse or whose numbers are missing, not positive or do not agree;
  // the fields then keep what was set before the failing step.
  virtual bool initialize(const std::string& signature);
  // The raw digest of the bytes into `digest`, a buffer of `digestLength`
  // bytes; digestLength := the digest's size.
  virtual bool getSignatureOfData(const unsigned char* data, uint32_t length, unsigned char* digest,
                                  unsigned long& digestLength) = 0;
  // Writes the `count` bytes as lower-case hexadecimal, high nibble first,
  // followed by a NUL. False (logged) when `bufferLength` is below 2 * count
  // + 1.
  virtual bool getHashValueInHex(const unsigned char* bytes, uint32_t count, char* buffer,
                                 uint32_t bufferLength);
  // Writes the signature document of the recorded segments to `path`,
  // pretty-printed UTF-8.
  virtual bool outputToXML(const std::string& path);

  // Opens the file for binary reading as the data file; an open data file is
  // closed first. Whether it opened.
  bool openDataFile(const std::string& path);
  // Reads up to `length` bytes of the data file; *read := how many. False
  // when nothing was read: at the end of the file, on a read error, or with
  // no data file.
  bool readNextSegment(unsigned char* buffer, uint32_t length, uint32_t* read);
  // Closes the data file; false when there is none or the close fails (the
  // file is not usable afterwards either way).
  bool closeDataFile();
  // Stores the logger used for this object's lines (a LoggerObject*, not
  // owned; null logs through the library's routes).
  void setLogger(void* logger);

 protected:
  explicit ValidatorBase(ValidatorType type);

  // The name of the digest written into signature documents.
  std::string algorithm_;
  ValidatorType type_;

 private:
  // Whether the data file has had a read error.
  bool dataFileFailed() const;

  uint32_t segmentSize_ = 0;
  uint32_t lastSegmentSize_ = 0;
  uint32_t segmentCount_ = 0;
  // The digest text of each segment, by 0-based index.
  std::map<uint32_t, std::string> segments_;
  FILE* dataFile_ = nullptr;
  void* logger_ = nullptr;
};

}  // namespace YarrowUtils
