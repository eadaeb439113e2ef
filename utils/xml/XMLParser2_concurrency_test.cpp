#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "utils/xml/XMLParser2.h"

namespace YarrowUtils {
namespace {

// Each thread has its own documents; the compiled expressions are kept per
// thread, so threads querying with the same texts share nothing.
TEST(XMLParser2Threads, SameQueriesOnManyThreads) {
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 300; ++i) {
        XMLParser2 doc;
        const std::string id = std::to_string(t) + "-" + std::to_string(i);
        std::string value;
        if (!doc.initWithXMLString("<request><requestid>" + id + "</requestid></request>") ||
            !doc.stringValueForXQuery("//request/requestid", value) || value != id ||
            doc.nodeExistsXQuery("/a[") || !doc.nodeExistsXQuery("/request")) {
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
