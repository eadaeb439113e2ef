#include <gtest/gtest.h>

#include <string>

#include "panel/core/ProcessorTestSupport.h"
#include "store/cloud/CloudProperties.h"
#include "store/cloud/OvePrivate.h"

namespace {

using ProcessorCloudServicesTest = ProcessorTest;

TEST_F(ProcessorCloudServicesTest, TheCloudModelReachesTheHostThroughTheProcessor) {
  OvePrivate& model = processor->getOvePrivate();
  model.resetUserCloudData();

  model.setActiveCloud(kPublicCloudId, "Orvane");
  const auto writes = sentNamed("SetValue");
  ASSERT_EQ(2u, writes.size());
  EXPECT_EQ("Q7Prefs_CoreExt", writes[0].targetID);
  EXPECT_EQ("activeCloudId", XmlQuery(writes[0].xmlData, "/q7prefs/key"));
  EXPECT_EQ("activeCloudName", XmlQuery(writes[1].xmlData, "/q7prefs/key"));

  model.sendUpdateCloudSignal(kPublicCloudId, true);
  const auto broadcasts = sentNamed("any.vovc.app.UpdateActiveCloud");
  ASSERT_EQ(1u, broadcasts.size());
  EXPECT_EQ("CmdCtr", broadcasts[0].targetType);
  EXPECT_EQ("Broadcast", broadcasts[0].targetID);

  // The panel is enabled by default: the public cloud is listed under the
  // public-cloud name, and the list reaches the other panels.
  EXPECT_EQ("Orvane", model.getCloudDataList().at(kPublicCloudId).name);
  model.sendCloudDataList();
  const auto copies = sentNamed("BroadCastMessageToAllPanels");
  ASSERT_EQ(1u, copies.size());
  EXPECT_EQ("Q7Container_BL", copies[0].targetID);
  EXPECT_EQ("1.0", copies[0].targetVersion);
  model.resetUserCloudData();
}

}  // namespace
