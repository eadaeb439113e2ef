/*
 * Runs a container peer through a table of settings and messages, then checks its record of
 * messages, its handling of bad settings and its profile. The table test goes through receive,
 * which keeps what it gets, while the profile test calls answer directly.
 */
#include "peers/ContainerPeer.h"

#include <gtest/gtest.h>

#include "peers/PeerTesting.h"

namespace simhost {
namespace {

Message ToContainer(const std::string& name, const std::string& payload = "<container/>") {
  return testing::MessageTo("Applet", "Q7Container_BL", name, payload);
}

TEST(SimhostContainerPeerTest, QuestionsFollowTheSettingsAndCommandsAreCarriedOut) {
  ContainerPeer container("Q7Container_BL");
  std::string error;
  static const struct {
    const char* setting;  // applied first, with "true", unless null
    const char* message;
    const char* reply;
    bool unknown;
  } cases[] = {
      {nullptr, "IsPanelMasked", "false", false},
      {"panel-masked", "IsPanelMasked", "true", false},
      {nullptr, "IsPanelHidden", "false", false},
      {"panel-hidden", "IsPanelHidden", "true", false},
      {nullptr, "ShowStatusBar", "true", false},
      {nullptr, "HideStatusBar", "true", false},
      {nullptr, "ShowAlert", "true", false},
      {nullptr, "ChangeNotificationIcon", "true", false},
      {nullptr, "ShowTrayNotification", "true", false},
      {nullptr, "LaunchUIIfNotRunning", "true", false},
      {nullptr, "IsVOVVisible", "true", false},
      {nullptr, "Dance", "", true},
  };
  // One container serves all rows, so a setting stays on for the rows after it; each false row
  // therefore comes before the row that turns its switch on.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    if (c.setting != nullptr) {
      ASSERT_TRUE(container.configure(c.setting, "true", error));
    }
    const Answer answer = container.receive(ToContainer(c.message));
    EXPECT_EQ(answer.text, c.reply);
    EXPECT_EQ(answer.unknown, c.unknown);
  }
  // Everything it got is recorded, the unknown command too.
  const std::vector<Message> got = container.received();
  // An equal count shows that configure leaves no trace among the received messages.
  ASSERT_EQ(got.size(), std::size(cases));
  EXPECT_EQ(got.back().message, "Dance");

  // A bad value still returns true because the name is known, and the fault is told in error; an
  // unknown name returns false.
  EXPECT_TRUE(container.configure("panel-masked", "sometimes", error));
  EXPECT_EQ(error, "panel-masked takes true or false");
  EXPECT_FALSE(container.configure("online", "true", error));
}

TEST(SimhostContainerPeerTest, TheProfileIsBuiltUntilItIsCleared) {
  ContainerPeer container("Q7Container_BL");
  const Answer profile = container.answer(ToContainer("GetUserProfileXml", ""));
  // Both the flag and the text change once the profile is cleared: built with the default text
  // before, constant and empty after.
  EXPECT_FALSE(profile.constant);
  EXPECT_EQ(profile.text, ContainerPeer::DefaultProfile());
  std::string error;
  ASSERT_TRUE(container.configure("profile", "", error));
  const Answer none = container.answer(ToContainer("GetUserProfileXml", ""));
  EXPECT_TRUE(none.constant);
  EXPECT_EQ(none.text, "");
}

}  // namespace
}  // namespace simhost
