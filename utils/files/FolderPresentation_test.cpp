#include <fcntl.h>
#include <poll.h>

#include "testsupport/LogRecorder.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using files_test::Logged;
using files_test::RoutedLines;
using YarrowUtils::FileUtils;

TEST_F(FilesTest, HidingNeedsAnExistingFolder) {
  MakeDir(Path("dir"));
  WriteFile(Path("file"), "");
  EXPECT_TRUE(FileUtils::HideDirectoryAtPath(Path("dir")));
  EXPECT_TRUE(FileUtils::UnHideDirectoryAtPath(Path("dir")));
  EXPECT_TRUE(Exists(Path("dir")));
  for (const char* name : {"file", "missing"}) {
    RoutedLines().clear();
    EXPECT_FALSE(FileUtils::HideDirectoryAtPath(Path(name))) << name;
    EXPECT_TRUE(Logged(40, "Directory to open not present at location '" + Path(name) + "'")) << name;
    EXPECT_FALSE(FileUtils::UnHideDirectoryAtPath(Path(name))) << name;
    EXPECT_FALSE(FileUtils::OpenDirectoryAtPath(Path(name))) << name;
  }
}

TEST_F(FilesTest, LinesGoToTheCallersLoggerWhenGiven) {
  logging_test::RecordingLogger logger;
  RoutedLines().clear();
  EXPECT_FALSE(FileUtils::HideDirectoryAtPath(Path("missing"), &logger));
  ASSERT_EQ(logger.lines.size(), 1u);
  EXPECT_EQ(logger.lines[0].level, 40);
  EXPECT_EQ(logger.lines[0].component, "FileUtils");
  EXPECT_TRUE(RoutedLines().empty());
}

TEST_F(FilesTest, OpeningPassesThePathAsOneArgumentWithoutAShell) {
  const std::string fifo = Path("report");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  WriteFile(Path("opener"), "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + fifo + "'\n");
  chmod(Path("opener").c_str(), 0700);
  SetEnv("TESSALY_OPENER", Path("opener").c_str());
  const std::string folder = Path("a folder; $(touch injected) `x`");
  MakeDir(folder);

  int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(FileUtils::OpenDirectoryAtPath(folder));
  // The opener runs on its own; wait (bounded) for what it reports.
  std::string report;
  for (;;) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;
    char buffer[512];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) report.append(buffer, static_cast<std::size_t>(got));
    if (got == 0 || (p.revents & POLLHUP) != 0) break;
  }
  close(fd);
  // The folder goes over as its file URL, so it can never read as an option.
  EXPECT_EQ(report, "1|file://" + root_ + "/a%20folder%3B%20%24%28touch%20injected%29%20%60x%60|");
  EXPECT_FALSE(Exists(Path("injected")));
  EXPECT_FALSE(Exists("injected"));

  // The file browser's answer does not matter: a missing opener still counts.
  SetEnv("TESSALY_OPENER", Path("no-such-opener").c_str());
  EXPECT_TRUE(FileUtils::OpenDirectoryAtPath(folder));
}

}  // namespace
