#include "panel/core/ProcessorState.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessorStateTest, AJobEntryMadeByALookupReadsPausedAndKeepsItsState) {
  CloudJobs jobs;
  YarrowUtils::AutoAcquireCriticalSection lock(jobs.cloudIdJobMapLock);
  EXPECT_EQ(jobs.jobStateFor("c1"), "paused");
  jobs.jobStateFor("c1") = "on";
  EXPECT_EQ(jobs.jobStateFor("c1"), "on");
  EXPECT_EQ(jobs.cloudIdJobMap.size(), 1u);
}

TEST(ProcessorStateTest, GroupsStartWithTheirInitialValues) {
  const SignInFlags signIn;
  EXPECT_TRUE(signIn.panelEnabled);
  EXPECT_TRUE(signIn.engineDecoupling);
  EXPECT_FALSE(signIn.panelMasked);
  EXPECT_FALSE(signIn.engineAuthGranted);
  const JobFlags job;
  EXPECT_TRUE(JobRequests().outstandingRequests.empty());
  EXPECT_FALSE(job.jobCreationPending);
}

}  // namespace
