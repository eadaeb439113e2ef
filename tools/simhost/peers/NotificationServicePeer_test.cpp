/*
 * Registers one observer with a NotificationServicePeer and reads it back by namespace, then sends
 * payloads and a message name the service must turn down.
 */
#include "peers/NotificationServicePeer.h"

#include <gtest/gtest.h>

#include "peers/PeerTesting.h"

namespace simhost {
namespace {

Message ToService(const std::string& name, const std::string& payload) {
  return testing::MessageTo("Applet", "WQMEngine", name, payload);
}

TEST(SimhostNotificationServicePeerTest, ObserversAreKeptPerNamespace) {
  NotificationServicePeer service;
  EXPECT_EQ(service
                .answer(ToService("RegisterObservers",
                                  "<?xml version=\"1.0\"?><data><observersList><type>com.vantrel.qz.v1</type>"
                                  "<subtype>vxl.migration.status</subtype></observersList>"
                                  "<namespace>vovc.tessaly.BL.Notifications.Migration</namespace></data>"))
                .text,
            "Success");
  using Observer = NotificationServicePeer::Observer;
  EXPECT_EQ(service.observers("vovc.tessaly.BL.Notifications.Migration"),
            (std::vector<Observer>{{"com.vantrel.qz.v1", "vxl.migration.status"}}));
  // Asking for a namespace nobody registered gives an empty list.
  EXPECT_TRUE(service.observers("other").empty());

  // The first two payloads fail to parse. The third has no namespace, and the last has one under
  // the wrong root, so both fail the check after parsing.
  for (const char* bad :
       {"", "<data", "<data><observersList/></data>", "<other><namespace>n</namespace></other>"}) {
    EXPECT_EQ(service.answer(ToService("RegisterObservers", bad)).text, "Failure") << bad;
  }
  EXPECT_TRUE(service.answer(ToService("PostNotifications", "<data/>")).unknown);
}

}  // namespace
}  // namespace simhost
