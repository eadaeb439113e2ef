// The change-location dialog's OK arriving twice at once: the kept dialog is
// taken by one answer only, so the folders move once.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "panel/statusbar/StatusBarActionsTestSupport_test.h"

namespace {

TEST_F(MoveDialogsTest, TwoOksAtOnceMoveTheFoldersOnce) {
  ASSERT_EQ("Success", deliverMessage("ShowFileOpenDialog_Response", Choice(kCloud, target)));
  reset();
  std::atomic<int> successes{0};
  std::vector<std::thread> answers;
  for (int i = 0; i < 2; ++i) {
    answers.emplace_back([this, &successes] {
      if (DeliverMessage(*processor, "MoveSyncFolderClicked", Answer(kCloud, target)) == "Success")
        ++successes;
    });
  }
  for (std::thread& answer : answers) answer.join();
  EXPECT_EQ(1, successes.load());
  EXPECT_TRUE(movedIntoTarget());
  EXPECT_EQ(1u, sentNamed("ChangeFolderLocationInPrefUI").size());
}

}  // namespace
