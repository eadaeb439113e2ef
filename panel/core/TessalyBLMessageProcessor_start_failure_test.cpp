// In a program of its own: the handler maps are process-wide, and here no
// processor has filled them before.
#include <gtest/gtest.h>

#include "panel/core/ProcessorTestSupport.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "testsupport/FakeHost.h"

namespace {

// A processor whose base refuses to start; it sees the base's maps.
class RefusedProcessor : public TessalyBLMessageProcessor {
 public:
  using AppletMessageManager::mFunctionMapper;
  using AppletMessageManager::mFunctionMessageObjectMapper;

 protected:
  int32_t initializeAppletBase(const char*, const InitializationStructure*) override { return 0; }
};

TEST(TessalyBLMessageProcessorStartFailureTest, ARefusingBaseLeavesNothingRegisteredAndNoClientMade) {
  ScopedTestHome home;
  ASSERT_TRUE(home.makeYarrowFolder());
  FakeHost::Get().Reset();
  InitializationStructure init = FakeHost::Record();
  RefusedProcessor processor;
  EXPECT_EQ(processor.initialize(
                "<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>", &init),
            0);
  EXPECT_TRUE(RefusedProcessor::mFunctionMapper.empty());
  EXPECT_TRUE(RefusedProcessor::mFunctionMessageObjectMapper.empty());
  EXPECT_EQ(processor.getCmdCntrClient(), nullptr);
  EXPECT_EQ(processor.getNotificationManagerClient(), nullptr);
  EXPECT_EQ(processor.getContainerClient(), nullptr);
  EXPECT_EQ(processor.getUINativeContainerClient(), nullptr);
  EXPECT_EQ(processor.getFileSyncDataManager(), nullptr);
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
  EXPECT_EQ(DeliverMessage(processor, "UserContextData", "<c/>"), "");
}

}  // namespace
