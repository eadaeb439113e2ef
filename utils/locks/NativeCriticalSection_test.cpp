/*
 * Checks that a lock admits one holder at a time, at one or several levels, and that equal names
 * do not share a lock.
 */
#include "utils/locks/NativeCriticalSection.h"

#include <gtest/gtest.h>

#include "utils/locks/LockTestSupport.h"

namespace {

using YarrowUtils::AutoAcquireCriticalSection;
using YarrowUtils::NativeCriticalSection;

struct ExclusionCase {
  const char* label;
  const char* name;
  int depth;  // how many levels each holder enters
};

class NativeCriticalSectionExclusion : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(NativeCriticalSectionExclusion, OneHolderAtATimeUntilTheLastLeave) {
  NativeCriticalSection lock(GetParam().name);
  long count = locks_test::CountUnderLock([&] { lock.enter(); }, [&] { lock.leave(); }, GetParam().depth);
  EXPECT_EQ(count, locks_test::kThreads * locks_test::kRounds);
}

// The unnamed case stays at depth 1, since its plain mutex cannot be entered twice by one thread.
// The label becomes part of the test's name, so labels must differ.
INSTANTIATE_TEST_SUITE_P(Locks, NativeCriticalSectionExclusion,
                         ::testing::Values(ExclusionCase{"Unnamed", "", 1},
                                           ExclusionCase{"Named", "VOVC.FILES.BL.DB.LOCK.ID", 1},
                                           ExclusionCase{"NamedThreeLevels", "VOVC.FILES.BL.DB.LOCK.ID", 3}),
                         [](const ::testing::TestParamInfo<ExclusionCase>& info) {
                           return info.param.label;
                         });

TEST(NativeCriticalSection, LocksWithTheSameNameAreIndependent) {
  NativeCriticalSection first("SameName");
  NativeCriticalSection second("SameName");
  AutoAcquireCriticalSection held(first);
  // The second lock is entered on another thread: on this one, a shared recursive mutex would let
  // it in and hide the sharing. There it would block until RunBounded aborts.
  locks_test::RunBounded([&] { AutoAcquireCriticalSection other(second); });
}

}  // namespace
