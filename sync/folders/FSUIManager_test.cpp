/*
 * Drives the favorites and folder-icon requester through a folder manager, with a fake host that
 * collects the messages meant for the engine. The tests call an operation, read the collected
 * messages back and query their XML; the favorite tests also compare the cloud's stored value, so
 * that both the request and its record are checked. Messages pile up in the fake host until it is
 * reset, so a test that counts them in phases resets it between the phases.
 */
#include "sync/folders/FSUIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sync/folders/FolderManagerTestSupport_test.h"
#include "utils/xml/XMLParser2.h"

namespace {

using folders_testing::FolderManagerTest;
using folders_testing::kPublic;
using folders_testing::kTeam;

class FSUIManagerTest : public FolderManagerTest {
 protected:
  void SetUp() override {
    FolderManagerTest::SetUp();
    // A fatal failure in the set-up keeps gtest from running the test body, so no test goes on
    // with a folder manager that is not set up.
    ASSERT_TRUE(folders.init(profile, {{kPublic, "Orvane"}, {kTeam, "Team"}}, "B1"));
    // The space, the ampersand and the angle brackets are deliberate: "&" and "<" must be escaped
    // in XML, so the path read back from a request equals this one only when the request was built
    // with escaping.
    folder = at("Orvane & <Co> Files");
    std::filesystem::create_directories(folder);
    // Sign-in can send favorite and icon requests of its own, so the reset comes last and each
    // test counts only its own messages.
    FakeHost::Get().Reset();
  }

  // The requests sent to the engine since the last reset.
  static std::vector<MessageObject> requests() {
    std::vector<MessageObject> sent;
    for (const MessageObject& message : FakeHost::Get().Sent()) {
      // A wrong target fails the test without ending the loop, so the caller still gets the
      // complete list.
      EXPECT_EQ("KEST", message.targetID) << message.message;
      sent.push_back(message);
    }
    return sent;
  }
  static std::string Query(const std::string& xml, const std::string& query) {
    YarrowUtils::XMLParser2 document;
    std::string value = "<none>";
    if (document.initWithXMLString(xml)) document.stringValueForXQuery(query, value);
    return value;
  }
  std::string favorite(const std::string& cloudId) {
    std::string value = "<none>";
    store->getCurrentUserFavoriteForCloudID(cloudId, value);
    return value;
  }

  FSUIManager& fsui() { return folders.fsuiManager(); }
  std::string folder;
};

TEST_F(FSUIManagerTest, AFavoriteIsRequestedOnceUntilItIsMarkedForRecreation) {
  // Sign-in may already have left "no" for this cloud, which would make the first create below
  // send nothing.
  ASSERT_TRUE(store->setCurrentUserFavoriteForCloudID(kTeam, "yes"));
  EXPECT_TRUE(fsui().createFavorite(folder, kTeam));
  EXPECT_EQ("no", favorite(kTeam));
  EXPECT_FALSE(fsui().createFavorite(folder, kTeam));
  EXPECT_TRUE(Logged("FSUIManager", 30, "Favorite already exist for cloudID = " + std::string(kTeam)));
  auto sent = requests();
  // Two creates but one message: the refused call sent nothing.
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ("fsui.in.request.favorite.create", sent[0].message);
  EXPECT_EQ("fsui.in.request.favorite.create", Query(sent[0].xmlData, "/message/type"));
  EXPECT_EQ(folder, Query(sent[0].xmlData, "/message/path"));
  EXPECT_EQ(36u, Query(sent[0].xmlData, "/message/requestid").size());
  // The cloud id only selects the stored value; the request itself does not carry it.
  EXPECT_EQ("<none>", Query(sent[0].xmlData, "/message/cloudid"));
  EXPECT_TRUE(Logged("FSUIManager", 10, "xml to kestrun for creating favorite is : "));

  // Destroyed without re-creation: still "no", nothing more is requested.
  FakeHost::Get().Reset();
  EXPECT_TRUE(fsui().destroyFavorite(folder, kTeam, false));
  EXPECT_EQ("no", favorite(kTeam));
  EXPECT_FALSE(fsui().createFavorite(folder, kTeam));
  sent = requests();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ("fsui.in.request.favorite.destroy", Query(sent[0].xmlData, "/message/type"));
  EXPECT_EQ(folder, Query(sent[0].xmlData, "/message/path"));

  // Destroyed with re-creation: "yes", and the next create goes out with a
  // fresh request id.
  FakeHost::Get().Reset();
  EXPECT_TRUE(fsui().destroyFavorite(folder, kTeam, true));
  EXPECT_EQ("yes", favorite(kTeam));
  EXPECT_TRUE(fsui().createFavorite(folder, kTeam));
  sent = requests();
  // Index 0 is the destroy and index 1 the create, in the order they were sent.
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ("fsui.in.request.favorite.create", sent[1].message);
  EXPECT_NE(Query(sent[0].xmlData, "/message/requestid"), Query(sent[1].xmlData, "/message/requestid"));
}

TEST_F(FSUIManagerTest, NothingIsRequestedForAMissingFolderOrCloud) {
  // With "yes" stored, the refusals below can only come from the missing path or the empty cloud
  // id, not from an earlier request.
  ASSERT_TRUE(store->setCurrentUserFavoriteForCloudID(kTeam, "yes"));
  const std::string missing = at("not there");
  EXPECT_FALSE(fsui().createFavorite(missing, kTeam));
  EXPECT_FALSE(fsui().createFavorite(folder, ""));
  EXPECT_FALSE(fsui().setCustomFolderIconAsOnline(missing));
  EXPECT_FALSE(fsui().setCustomFolderIconAsOffline(missing));
  EXPECT_FALSE(fsui().destroyCustomFolderIcon(missing));
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ("yes", favorite(kTeam));

  // A destroy always goes out; without a cloud id no value is written.
  EXPECT_TRUE(fsui().destroyFavorite(missing, "", true));
  EXPECT_EQ(1u, requests().size());
}

TEST_F(FSUIManagerTest, FolderIconRequestsNameTheirIcon) {
  EXPECT_TRUE(fsui().setCustomFolderIconAsOnline(folder));
  EXPECT_TRUE(fsui().setCustomFolderIconAsOffline(folder));
  EXPECT_TRUE(fsui().destroyCustomFolderIcon(folder));
  const auto sent = requests();
  // Must stop the test on a mismatch, because the loop below indexes two arrays of three by the
  // number of messages.
  ASSERT_EQ(3u, sent.size());
  // Both arrays follow the order of the calls. Online and offline share one message type and
  // differ only in the icon; the removal names no icon at all.
  const char* types[] = {"fsui.in.request.customfoldericon.create", "fsui.in.request.customfoldericon.create",
                         "fsui.in.request.customfoldericon.destroy"};
  const char* icons[] = {"online", "offline", "<none>"};
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(types[i], sent[i].message);
    EXPECT_EQ(types[i], Query(sent[i].xmlData, "/message/type"));
    EXPECT_EQ(folder, Query(sent[i].xmlData, "/message/path"));
    EXPECT_EQ(icons[i], Query(sent[i].xmlData, "/message/predefinedicon"));
  }
  EXPECT_TRUE(Logged("FSUIManager", 10, "xml to kestrun for setting custom folder Icon as Online is : "));
  EXPECT_TRUE(Logged("FSUIManager", 10, "xml to kestrun for setting custom folder Icon as offline is : "));
  EXPECT_TRUE(Logged("FSUIManager", 10, "xml to kestrun for destroying custom folder Icon : "));
}

}  // namespace
