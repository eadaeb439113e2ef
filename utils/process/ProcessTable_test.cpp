#include <map>

#include "utils/process/ProcessTestSupport_test.h"
#include "utils/process/ProcessUtils.h"

namespace {

using process_test::Logged;
using process_test::ProcessTest;
using YarrowUtils::ProcessUtils;

std::string OwnExecutable() {
  char buffer[4096];
  ssize_t got = readlink("/proc/self/exe", buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

const uint32_t* const kEveryUser = nullptr;

TEST_F(ProcessTest, KillsTheProcessesSelectedByNameUserAndPathPrefix) {
  const std::string program = SleepProgram("bin/" + unique_);
  const int32_t first = Start(program), second = Start(program);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const uint32_t self = geteuid(), other = geteuid() + 1;
  const uint32_t* own = &self;
  const uint32_t* foreign = &other;

  // Selections that hold neither child.
  EXPECT_EQ(ProcessUtils::KillAllProcessInstances(unique_, "", true, kEveryUser), 0);
  EXPECT_EQ(ProcessUtils::KillAllProcessInstances(unique_ + "x", "", false, kEveryUser), 0);
  EXPECT_EQ(ProcessUtils::KillAllProcessInstances(unique_, "", false, foreign), 0);
  EXPECT_EQ(ProcessUtils::KillAllProcessInstances(unique_, dir_.file("other"), false, own), 0);
  EXPECT_EQ(ProcessUtils::KillAllProcessInstances(unique_.substr(1), "", false, kEveryUser), 0);
  EXPECT_EQ(ProcessUtils::KillAllProcessInstances(dir_.file("bin"), "", true, foreign), 0);
  EXPECT_TRUE(Running(first));
  EXPECT_TRUE(Running(second));

  std::string failedName = "untouched";
  EXPECT_EQ(ProcessUtils::KillAllProcessInstancesEx(unique_, failedName, dir_.file("bin/"), false, own), 2);
  EXPECT_EQ(failedName, "untouched");
  EXPECT_EQ(Reap(first), SIGKILL);
  EXPECT_EQ(Reap(second), SIGKILL);

  // By path, the name does not count.
  const int32_t third = Start(program);
  EXPECT_EQ(ProcessUtils::KillAllProcessInstances("any name", dir_.file("bin"), true, own), 1);
  EXPECT_EQ(Reap(third), SIGKILL);
  const int32_t fourth = Start(program);
  EXPECT_EQ(ProcessUtils::KillAllUserProcessInstances(unique_, "", false), 1);
  EXPECT_EQ(Reap(fourth), SIGKILL);
}

TEST_F(ProcessTest, KillsByListAndQuitsWithTheTerminationSignal) {
  const std::string a = SleepProgram(unique_ + "a"), b = SleepProgram(unique_ + "b");
  const int32_t pa = Start(a), pb = Start(b);
  const uint32_t other = geteuid() + 1;
  const uint32_t* foreign = &other;
  std::vector<std::string> failed;
  EXPECT_EQ(ProcessUtils::KillAllProcessInstancesEx({unique_ + "a", unique_ + "b", unique_}, failed, foreign),
            0);
  EXPECT_TRUE(Logged(30, "KillAllProcessInstancesEx no of process to kill : 3"));
  EXPECT_EQ(ProcessUtils::KillAllProcessInstancesEx({unique_ + "a", unique_ + "b"}, failed, kEveryUser), 2);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(Reap(pa), SIGKILL);
  EXPECT_EQ(Reap(pb), SIGKILL);

  const int32_t quitting = Start(a);
  ProcessUtils::QuitAllProcessInstances(unique_ + "a", "", true, kEveryUser);  // selects nothing
  EXPECT_TRUE(Running(quitting));
  ProcessUtils::QuitAllProcessInstances(unique_ + "a", "", false, kEveryUser);
  EXPECT_EQ(Reap(quitting), SIGTERM);
}

TEST_F(ProcessTest, CountsByNameIgnoringCaseByPatternAndByAppFolder) {
  const std::string plain = SleepProgram("bin/" + unique_);
  const std::string app = "Tsly" + std::to_string(getpid()) + ".app";
  const std::string inApp = SleepProgram(app + "/Contents/MacOS/" + unique_ + "m");
  Start(plain);
  Start(plain);
  Start(inApp);
  const uint32_t self = geteuid(), other = geteuid() + 1;
  const uint32_t* own = &self;
  const uint32_t* foreign = &other;
  std::string upper = unique_;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  EXPECT_EQ(ProcessUtils::GetProcessInstancesCount(unique_, false, kEveryUser), 2u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCount(upper, false, own), 2u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCount(unique_, false, foreign), 0u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCount("^" + upper, true, kEveryUser), 3u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCount(upper + "$", true, kEveryUser), 2u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCount(app, false, kEveryUser), 1u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCount("(", true, kEveryUser), 0u);
  EXPECT_EQ(ProcessUtils::GetUserProcessInstancesCount("^" + unique_, true), 3u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCountForGivenPath("^" + unique_, dir_.file(app), true, own), 1u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCountForGivenPath(unique_, dir_.file("bin"), false, own), 2u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCountForGivenPath(unique_, dir_.file("elsewhere"), false, own),
            0u);
  EXPECT_EQ(ProcessUtils::GetProcessInstancesCountForGivenPath(unique_, "", false, own), 2u);
}

TEST_F(ProcessTest, ListsRunningProcessesUnderTheirWholeNames) {
  const std::string longName = unique_ + "-a-rather-long-name";
  const int32_t longChild = Start(SleepProgram(longName));
  const int32_t shortChild = Start(SleepProgram("tsly"));
  std::vector<ProcessUtils::ProcessInfo> processes = {{1, "stale", "stale", "stale"}};
  ASSERT_TRUE(ProcessUtils::GetRunningProcesses(processes));
  std::map<int32_t, ProcessUtils::ProcessInfo> byId;
  for (const auto& info : processes) byId[info.processId] = info;
  ASSERT_EQ(byId.count(longChild), 1u);
  EXPECT_EQ(byId[longChild].processName, longName);
  EXPECT_EQ(byId[longChild].displayName, longName);
  EXPECT_EQ(byId[longChild].executable, dir_.file(longName));
  EXPECT_EQ(byId[shortChild].processName, "tsly");
  const auto self = byId.find(static_cast<int32_t>(getpid()));
  ASSERT_NE(self, byId.end());
  EXPECT_EQ(self->second.executable, OwnExecutable());
  EXPECT_EQ(self->second.processName, "utils_process_test");
  EXPECT_NE(byId[1].processName, "stale");
}

TEST_F(ProcessTest, AnswersSmallQuestionsAboutOneProcessOrName) {
  std::string path = "stale";
  EXPECT_TRUE(YarrowUtils::getProcessNameFromPID(static_cast<int>(getpid()), path));
  EXPECT_EQ(path, OwnExecutable());
  EXPECT_FALSE(YarrowUtils::getProcessNameFromPID(-5, path));
  EXPECT_EQ(path, "");
  std::string name = "kept";
  EXPECT_FALSE(YarrowUtils::getBundleExecutableFromPID(static_cast<int>(getpid()), name));
  EXPECT_EQ(name, "kept");

  static const struct {
    const char* name;
    bool app;
  } apps[] = {{"Foo.app", true},   {".app", true}, {"Foo.APP", false},
              {"Foo.app/", false}, {"app", false}, {"", false}};
  for (const auto& c : apps) EXPECT_EQ(YarrowUtils::ifProcessNameOfTypeApp(c.name), c.app) << c.name;
  EXPECT_TRUE(YarrowUtils::checkProcessInList("b", {"a", "b"}));
  EXPECT_FALSE(YarrowUtils::checkProcessInList("B", {"a", "b"}));
  EXPECT_FALSE(YarrowUtils::checkProcessInList("", {}));
}

TEST_F(ProcessTest, FindsTheProcessesHoldingFilesOpen) {
  std::filesystem::create_directories(dir_.file("tree/inner"));
  std::ofstream(dir_.file("tree/inner/open.txt")) << "1";
  std::ofstream(dir_.file("tree/closed.txt")) << "2";
  std::ofstream(dir_.file("outside.txt")) << "3";
  ASSERT_EQ(symlink(dir_.file("outside.txt").c_str(), dir_.file("tree/link").c_str()), 0);
  const std::string self = OwnExecutable();

  std::vector<std::string> paths = {"kept"};
  EXPECT_FALSE(ProcessUtils::GetPathsOfProcessesUsingFileAtPath(dir_.file("tree/closed.txt"), paths));
  EXPECT_FALSE(ProcessUtils::GetPathsOfProcessesUsingFileAtPath(dir_.file("missing"), paths));
  std::multimap<std::string, std::string> users;
  EXPECT_FALSE(ProcessUtils::GetPathOfProcessesUsingFilesAtPath(dir_.file("tree"), users, false));
  EXPECT_FALSE(ProcessUtils::GetPathOfProcessesUsingFilesAtPath(dir_.file("missing"), users, false));

  // A file open outside the folder is not reached through the link.
  int outside = open(dir_.file("outside.txt").c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_FALSE(ProcessUtils::GetPathOfProcessesUsingFilesAtPath(dir_.file("tree"), users, false));
  int inside = open(dir_.file("tree/inner/open.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(inside, 0);
  EXPECT_TRUE(ProcessUtils::GetPathsOfProcessesUsingFileAtPath(dir_.file("tree/inner/open.txt"), paths));
  EXPECT_EQ(paths, (std::vector<std::string>{"kept", self}));
  for (bool stopAtFirst : {false, true}) {
    users.clear();
    EXPECT_TRUE(ProcessUtils::GetPathOfProcessesUsingFilesAtPath(dir_.file("tree"), users, stopAtFirst));
    EXPECT_EQ(users, (std::multimap<std::string, std::string>{{dir_.file("tree/inner/open.txt"), self}}));
  }
  users.clear();
  EXPECT_TRUE(
      ProcessUtils::GetPathOfProcessesUsingFilesAtPath(dir_.file("tree/inner/open.txt"), users, false));
  EXPECT_EQ(users.size(), 1u);
  close(inside);
  close(outside);

  std::multimap<std::string, std::string> untouched = {{"a", "b"}};
  EXPECT_TRUE(ProcessUtils::GetListOfProcessesUsingFilesAtPath(dir_.file("tree"), untouched, true));
  EXPECT_EQ(untouched.size(), 1u);
}

}  // namespace
