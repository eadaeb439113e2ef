/*
 * Checks how platform::GetConsoleUser chooses a user by planting seat and session records on disk
 * and then calling it. The fixture points TESSALY_ROOT_PREFIX at a temporary folder, so the lookup
 * reads the planted records instead of the machine's own. One test varies the records and expects
 * either their user or the process's real user; the other shows that TESSALY_CONSOLE_USER is
 * consulted first. The account "nobody" supplies the second identity.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

namespace {

// Runs each case with the session records of logind under a temporary root
// prefix and without a console-user setting.
class ConsoleUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = folder_.path();
    std::filesystem::create_directories(root_ + "/run/systemd/seats");
    std::filesystem::create_directories(root_ + "/run/systemd/sessions");
    Save("TESSALY_ROOT_PREFIX", root_.c_str());
    // GetConsoleUser looks at this setting before any record, so an inherited value would decide
    // every session case.
    Save("TESSALY_CONSOLE_USER", nullptr);
  }
  void Save(const char* name, const char* value) { environment_.set(name, value); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // lookup reads it. The folder must already exist.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ + "/run/systemd/" + relative) << text;
  }

  tessaly::testing::TempDir folder_{"tessaly-users"};
  tessaly::testing::ScopedEnv environment_;
  std::string root_;
};

TEST_F(ConsoleUserTest, TheActiveGraphicalSessionsUserOrElseTheRealUser) {
  passwd* nobody = getpwnam("nobody");
  // Run as "nobody", both outcomes would give the same uid and the cases would prove nothing.
  if (nobody == nullptr || nobody->pw_uid == getuid()) GTEST_SKIP() << "needs a second user";
  const std::string other = std::to_string(nobody->pw_uid);
  const struct {
    std::string seat, sessionName, session;
    bool isOther;
  } cases[] = {
      {"ACTIVE=c2\nACTIVE_UID=" + other + "\n", "c2", "UID=" + other + "\nTYPE=wayland\n", true},
      {"ACTIVE=3\n", "3", "TYPE=x11\nUID=" + other + "\n", true},
      {"ACTIVE=3\n", "3", "TYPE=tty\nUID=" + other + "\n", false},  // not graphical
      {"ACTIVE=../3\n", "3", "TYPE=x11\nUID=" + other + "\n", false},
      {"ACTIVE=4\n", "3", "TYPE=x11\nUID=" + other + "\n", false},  // no record
      {"", "3", "", false},
  };
  for (const auto& c : cases) {
    // Each case starts without the records of earlier ones; a leftover "3" could otherwise answer
    // for a session the case leaves out.
    std::filesystem::remove_all(root_ + "/run/systemd/sessions");
    std::filesystem::create_directories(root_ + "/run/systemd/sessions");
    Write("seats/seat0", c.seat);
    Write("sessions/" + c.sessionName, c.session);
    platform::ConsoleUser user;
    // A rejected session is no failure: the lookup falls back to the real user and still returns
    // true.
    ASSERT_TRUE(platform::GetConsoleUser(user)) << c.seat;
    EXPECT_EQ(user.uid, c.isOther ? nobody->pw_uid : getuid()) << c.seat;
    if (c.isOther) {
      EXPECT_EQ(user.name, "nobody");
      EXPECT_EQ(user.gid, nobody->pw_gid);
    }
  }
}

TEST_F(ConsoleUserTest, TheSettingOverridesTheSessions) {
  Write("seats/seat0", "ACTIVE=1\n");
  Write("sessions/1", "TYPE=x11\nUID=0\n");
  platform::ConsoleUser user;
  // Set but empty ends the lookup at once, although the planted graphical session names uid 0.
  setenv("TESSALY_CONSOLE_USER", "", 1);
  EXPECT_FALSE(platform::GetConsoleUser(user));
  setenv("TESSALY_CONSOLE_USER", "no-such-user-here", 1);
  EXPECT_FALSE(platform::GetConsoleUser(user));
  if (getpwnam("nobody") != nullptr) {
    setenv("TESSALY_CONSOLE_USER", "nobody", 1);
    ASSERT_TRUE(platform::GetConsoleUser(user));
    EXPECT_EQ(user.name, "nobody");
    // An all-digit setting is looked up by id rather than by name, and must lead back to the same
    // account.
    setenv("TESSALY_CONSOLE_USER", std::to_string(user.uid).c_str(), 1);
    ASSERT_TRUE(platform::GetConsoleUser(user));
    EXPECT_EQ(user.name, "nobody");
  }
}

}  // namespace
