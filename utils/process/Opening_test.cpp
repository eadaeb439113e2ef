#include "platform/proc/spawn_recorder_test.h"
#include "utils/process/ProcessTestSupport_test.h"
#include "utils/process/ProcessUtils.h"

namespace {

using process_test::ProcessTest;
using YarrowUtils::ProcessUtils;

std::vector<platform::SpawnRequest>& Requests() { return spawn_test::SpawnRecorder::Requests(); }

class OpeningTest : public ProcessTest {
 protected:
  spawn_test::SpawnRecorder recorder_;
  tessaly::testing::ScopedEnv opener_{"TESSALY_OPENER", "test-opener"};
};

TEST_F(OpeningTest, OpensAbsoluteUrlsWithTheProductParametersAsTheConsoleUser) {
  static const struct {
    const char* url;
    bool addParams;
    bool result;
    const char* opened;  // null: nothing opened
  } cases[] = {
      {"https://h/p", true, true, "https://h/p?mv=product&mv2=vovc"},
      {"https://h/x?a=1#f", true, true, "https://h/x?a=1&mv=product&mv2=vovc#f"},
      {"https://h/p?", true, true, "https://h/p?mv=product&mv2=vovc"},
      {"mailto:a@b.test", false, true, "mailto:a@b.test"},
      {"https://h/%C3%A9", false, true, "https://h/%C3%A9"},
      {"", true, false, nullptr},
      {"", false, false, nullptr},
      // Not an absolute URL: opened nowhere, still true.
      {"no url", true, true, nullptr},
      {"relative/path", false, true, nullptr},
      {"-x", false, true, nullptr},
      {"--help=https://h", false, true, nullptr},
      {"https://h/a b", false, true, nullptr},
      {"https://h/%zz", false, true, nullptr},
      {"https://h/%4", false, true, nullptr},
      {"1http://h", false, true, nullptr},
  };
  for (const auto& c : cases) {
    Requests().clear();
    EXPECT_EQ(ProcessUtils::OpenURL(c.url, c.addParams), c.result) << c.url;
    if (c.opened == nullptr) {
      EXPECT_TRUE(Requests().empty()) << c.url;
      continue;
    }
    ASSERT_EQ(Requests().size(), 1u) << c.url;
    EXPECT_EQ(Requests()[0].arguments, (std::vector<std::string>{"test-opener", c.opened})) << c.url;
    EXPECT_EQ(Requests()[0].identity, platform::SpawnIdentity::kConsoleUser);
    EXPECT_TRUE(Requests()[0].detach);
  }
}

TEST_F(OpeningTest, OpensDocumentsAsFileUrlsAndIgnoresTheHandlersOutcome) {
  EXPECT_FALSE(ProcessUtils::OpenDocument(""));
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(ProcessUtils::OpenDocument(dir_.file("my doc.txt")));
  EXPECT_TRUE(ProcessUtils::OpenDocument("-rf"));
  ASSERT_EQ(Requests().size(), 2u);
  EXPECT_EQ(Requests()[0].arguments[1], "file://" + dir_.path() + "/my%20doc.txt");
  EXPECT_EQ(Requests()[1].arguments[1], platform::FileUrlForPath("-rf"));
  EXPECT_EQ(Requests()[1].arguments[1].rfind("file:///", 0), 0u);

  recorder_.setSucceed(false);
  EXPECT_TRUE(ProcessUtils::OpenDocument(dir_.file("x")));
  EXPECT_TRUE(process_test::Logged(40, "Could not start the opener for the document " + dir_.file("x")));
  EXPECT_TRUE(ProcessUtils::OpenURL("https://h/secret-token", false));
  EXPECT_TRUE(process_test::Logged(40, "Could not start the URL opener"));
}

}  // namespace
