/*
 * Checks the command center in both directions without a real host: messages from the applet go in
 * through answer, messages from a peer through deliver. Registration, forwarding and broadcasts
 * are read back through the public accessors, and a placeholder peer and two lambdas stand in for
 * the engine and the applet's side.
 */
#include "peers/CommandCenterPeer.h"

#include <gtest/gtest.h>

#include "peers/PlaceholderPeer.h"

namespace simhost {
namespace {

// Builds a message as Tessaly_BL would send it, the id under which its registrations are then
// filed. An empty target id addresses the command center itself.
Message ToCenter(const std::string& id, const std::string& name, const std::string& payload = "") {
  Message m;
  m.targetType = "CmdCtr";
  m.targetID = id;
  m.sourceID = "Tessaly_BL";
  m.message = name;
  m.xmlData = payload;
  return m;
}

TEST(SimhostCommandCenterPeerTest, RegistrationIsKeptPerSender) {
  // A null lookup is enough here, as each message in this test has an empty target id.
  CommandCenterPeer center(nullptr);
  EXPECT_EQ(center
                .answer(ToCenter("", "VOVC.CmdCntr.registerMsg",
                                 "<msgTypes><msgType sendMessageViaMainThread=\"false\">a.b</msgType>"
                                 "<msgType sendMessageViaMainThread=\"false\">c.d</msgType></msgTypes>"))
                .text,
            "Success");
  EXPECT_TRUE(center.isRegistered("a.b"));
  EXPECT_TRUE(center.isRegistered("c.d"));
  EXPECT_FALSE(center.isRegistered("e.f"));
  // The result is a sorted set, so the order of the names in the payload does not matter.
  EXPECT_EQ(center.registeredBy("Tessaly_BL"), (std::set<std::string>{"a.b", "c.d"}));
  EXPECT_TRUE(center.registeredBy("Other").empty());
  // The payload is well-formed XML; it fails because its root is not msgTypes.
  EXPECT_EQ(center.answer(ToCenter("", "VOVC.CmdCntr.registerMsg", "<wrong/>")).text, "Failure");
}

TEST(SimhostCommandCenterPeerTest, OwnQuestionsAndForwarding) {
  // The placeholder answers the one listed name with "engine-reply" and treats others as unknown.
  PlaceholderPeer engine("KEST", "engine-reply", {"sync.in.request.job.getstatus"});
  CommandCenterPeer center([&](const std::string& id) -> Peer* { return id == "KEST" ? &engine : nullptr; });
  EXPECT_EQ(center.answer(ToCenter("", "isEndPointAvailable", "<xmlData><appID>OVDI</appID></xmlData>")).text,
            "0");
  std::string error;
  EXPECT_TRUE(center.configure("installer-running", "true", error));
  // Only the switch decides this answer: the payload sent above and the empty one here play no
  // part in it.
  EXPECT_EQ(center.answer(ToCenter("", "isEndPointAvailable")).text, "1");
  EXPECT_EQ(center.answer(ToCenter("", "isAppRunningEx", "app")).text, "0");
  EXPECT_EQ(center.answer(ToCenter("", "launchAppEx")).text, "1");
  EXPECT_EQ(center.answer(ToCenter("", "unknown")).text, "");
  // The text alone cannot tell an unknown message from an answered one, since a broadcast also
  // gets "", so the flag is checked as well.
  EXPECT_TRUE(center.answer(ToCenter("", "unknown")).unknown);

  EXPECT_EQ(center.answer(ToCenter("KEST", "sync.in.request.job.getstatus")).text, "engine-reply");
  // Two ways to be unknown: here the peer exists but does not know the name, while on the next
  // line the lookup finds no peer for MIRL.
  EXPECT_TRUE(center.answer(ToCenter("KEST", "sync.in.request.job.other")).unknown);
  EXPECT_TRUE(center.answer(ToCenter("MIRL", "x")).unknown);
  // Broadcasts are answered and recorded.
  EXPECT_TRUE(center.broadcasts().empty());
  const Answer broadcast = center.answer(ToCenter("Broadcast", "vntproduct.files.updateCloudsList", "<c/>"));
  EXPECT_EQ(broadcast.text, "");
  EXPECT_FALSE(broadcast.unknown);
  // ASSERT ends the test on a wrong size, before the index below could read past the end.
  ASSERT_EQ(center.broadcasts().size(), 1u);
  EXPECT_EQ(center.broadcasts()[0].message, "vntproduct.files.updateCloudsList");
  EXPECT_EQ(center.broadcasts()[0].xmlData, "<c/>");
  // So is the panel's preference notice, which names no target.
  EXPECT_FALSE(center.answer(ToCenter("", "vovc.files.updatePreferences", "<message/>")).unknown);
  ASSERT_EQ(center.broadcasts().size(), 2u);
  EXPECT_EQ(center.broadcasts()[1].message, "vovc.files.updatePreferences");
}

// The command center hands a peer's message to the applet only when the
// applet registered its name; the others are noted and recorded as dropped.
TEST(SimhostCommandCenterPeerTest, DeliversOnlyRegisteredNames) {
  CommandCenterPeer center(nullptr);
  std::vector<std::string> delivered;
  std::vector<std::string> notes;
  // Both callbacks write to local vectors, which separates what reached the applet from what was
  // only noted.
  center.setOutlet({[&](const Message& m) {
                      delivered.push_back(m.message);
                      return std::string("Success");
                    },
                    [&](const std::string& text) { notes.push_back(text); }});
  // Registration has to come first, because deliver checks the names at the moment it is called.
  center.answer(ToCenter("", "VOVC.CmdCntr.registerMsg",
                         "<msgTypes><msgType>sync.out.notify.job.status</msgType></msgTypes>"));
  Message status;
  status.sourceID = "KEST";
  status.message = "sync.out.notify.job.status";
  Message other = status;
  other.message = "sync.out.response.job.getmetadata";
  EXPECT_TRUE(center.deliver(status));
  EXPECT_FALSE(center.deliver(other));
  EXPECT_EQ(delivered, std::vector<std::string>{"sync.out.notify.job.status"});
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("sync.out.response.job.getmetadata from KEST not delivered"), std::string::npos);
  const std::vector<CommandCenterPeer::Delivery> record = center.deliveries();
  // The refused message is recorded too, so two deliveries stand against one entry in delivered.
  ASSERT_EQ(record.size(), 2u);
  EXPECT_TRUE(record[0].delivered);
  EXPECT_EQ(record[0].reply, "Success");
  EXPECT_FALSE(record[1].delivered);
}

}  // namespace
}  // namespace simhost
