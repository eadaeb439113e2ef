#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "panel/dialogs/SyncErrorDialogs.h"
#include "panel/dialogs/SyncErrorDialogsTestSupport_test.h"

namespace {

// Threads asking for the same kind of dialog for one cloud together send it
// once per kind.
TEST(SyncErrorDialogsConcurrencyTest, ADialogAskedForByManyThreadsIsSentOnce) {
  for (int round = 0; round < 20; ++round) {
    DialogsUnderTest t;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([&t, i] {
        if (i % 2 == 0) {
          t.dialogs.ShowFolderMissingDialog("Files", "/p", "cloud-a", "LocalFolderMissing");
        } else {
          t.dialogs.ShowFolderCreationFailedDialog("Files", "/p", "cloud-a", "AccessDeniedFailure");
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    const auto sent = t.services.dialogs();
    ASSERT_EQ(2u, sent.size());
    EXPECT_NE(sent[0].xmlData, sent[1].xmlData);
    EXPECT_TRUE(t.shown(t.folderMissing, "cloud-a"));
    EXPECT_TRUE(t.shown(t.folderCreationFailed, "cloud-a"));
  }
}

}  // namespace
