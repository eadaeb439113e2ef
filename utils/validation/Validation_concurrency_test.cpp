#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "utils/validation/SHA256Validator.h"
#include "utils/xml/XMLParser1.h"

namespace YarrowUtils {
namespace {

// The store hashes names on the host's threads, several at once; each thread
// has its own validator and documents, and the libraries underneath are
// prepared once for all of them.
TEST(ValidationThreads, DigestsAndSignatureDocumentsOnManyThreads) {
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 100; ++i) {
        SHA256Validator validator;
        std::string digest;
        XMLParser1 document;
        std::string value;
        if (!validator.getSignatureStringOfData(reinterpret_cast<const unsigned char*>("abc"), 3, digest) ||
            digest != "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" ||
            !document.initWithXMLString("<s><n>" + std::to_string(t * 1000 + i) + "</n></s>") ||
            !document.stringValueForXQuery("/s/n", value) || value != std::to_string(t * 1000 + i) ||
            document.nodeExistsXQuery("/s[")) {
          ++failures[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace YarrowUtils
