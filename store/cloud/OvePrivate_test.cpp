/*
 * Drives one cloud model through its public methods and compares its lists, counts, error kinds
 * and log lines with expected values. The usual path is to seed the current or pending list
 * through OvePrivateTestAccess, set the switches of the recording services, call the model, then
 * read the result back through a getter or the test access. Seeding directly lets a case start
 * from a list state without running a reconciliation. Everything runs on one thread, so locking
 * and interleaving are not exercised here.
 */
#include "store/cloud/OvePrivate.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "applet/message/MessageObject.h"
#include "store/cloud/CloudTestSupport_test.h"
#include "store/db/StoreTestSupport.h"

namespace {

// The model keeps a reference to the services, so services must be declared first: members are
// built in declaration order and destroyed in reverse, which keeps the services alive for the
// model's whole life. Each test gets a new pair, so no list, error kind or preference carries
// over.
class OvePrivateTest : public ::testing::Test {
 protected:
  RecordingCloudServices services;
  OvePrivate model{services};
};

// Keeps the list's own iteration order, so comparing the result checks the order of the ids as
// well as which ones are present.
std::vector<std::string> Ids(const CloudList& list) {
  std::vector<std::string> ids;
  for (const auto& entry : list) ids.push_back(entry.first);
  return ids;
}

TEST_F(OvePrivateTest, ReadersSeeTheCurrentListElseThePendingOneWithThePublicCloud) {
  OvePrivateTestAccess::setNewCloudList(model, {{"p", Cloud("Pending")}});
  CloudList list = model.getCloudDataList();
  EXPECT_EQ((std::vector<std::string>{kPublicCloudId, "p"}), Ids(list));
  EXPECT_EQ("Orvane (localized)", list.at(kPublicCloudId).name);
  EXPECT_EQ("false", list.at(kPublicCloudId).isPrivate);
  EXPECT_EQ("", list.at(kPublicCloudId).etag);
  EXPECT_EQ((std::list<std::string>{kPublicCloudId, "p"}), model.getCloudIDList());
  EXPECT_EQ((std::map<std::string, std::string>{{kPublicCloudId, "Orvane (localized)"}, {"p", "Pending"}}),
            model.getCloudIDVsCloudNameList());

  // A current list with even one entry hides the pending list completely: "p" disappears from the
  // result instead of being merged with "c".
  OvePrivateTestAccess::setCloudList(model, {{"c", Cloud("Current")}});
  EXPECT_EQ((std::vector<std::string>{kPublicCloudId, "c"}), Ids(model.getCloudDataList()));

  // With the panel off the public cloud is no longer added, and the same current list gives "c"
  // alone.
  services.tessalyEnabled = false;
  EXPECT_EQ((std::vector<std::string>{"c"}), Ids(model.getCloudDataList()));
  // The readers change nothing.
  EXPECT_EQ(1u, OvePrivateTestAccess::cloudList(model).size());
  EXPECT_EQ(1u, OvePrivateTestAccess::newCloudList(model).size());
}

TEST_F(OvePrivateTest, LooksCloudsUpInTheCurrentListOnly) {
  OvePrivateTestAccess::setCloudList(model, {{"c", Cloud("Current", "e")}});
  OvePrivateTestAccess::setNewCloudList(model, {{"p", Cloud("Pending")}});

  EXPECT_EQ("e", model.getCloudPropertiesForCloudId("c").etag);
  // "p" is only pending, so the lookup misses and gives a record with empty texts rather than
  // failing.
  EXPECT_EQ("", model.getCloudPropertiesForCloudId("p").name);

  std::string name = "unchanged";
  EXPECT_TRUE(model.getCloudNameForCloudID("c", name));
  EXPECT_EQ("Current", name);
  // Reset to a marker so that the failed lookup can be seen to leave the caller's string alone,
  // not merely to clear it.
  name = "unchanged";
  EXPECT_FALSE(model.getCloudNameForCloudID("p", name));
  EXPECT_EQ("unchanged", name);
  // The public cloud has a fixed name here, whatever the localized one is.
  EXPECT_TRUE(model.getCloudNameForCloudID(kPublicCloudId, name));
  EXPECT_EQ("Orvane", name);
}

// The pending list {public, b} with the panel enabled must give 2: adding one for the panel
// without looking would give 3. The pending list {a, b} has no public cloud and does give 3.
TEST_F(OvePrivateTest, CountsAvailableCloudsWithThePublicCloudOnce) {
  const CloudList two = {{"a", Cloud("A")}, {"b", Cloud("B")}};
  const CloudList withPublic = {{kPublicCloudId, Cloud("Orvane")}, {"b", Cloud("B")}};
  const struct Case {
    const char* what;
    CloudList current;
    CloudList pending;
    bool enabled;
    uint32_t count;
  } cases[] = {
      {"current list", two, withPublic, true, 2},
      {"pending list, panel enabled", {}, two, true, 3},
      {"pending list holding the public cloud", {}, withPublic, true, 2},
      {"pending list, panel disabled", {}, two, false, 2},
      {"nothing, panel enabled", {}, {}, true, 1},
      {"nothing, panel disabled", {}, {}, false, 0},
  };
  for (const Case& c : cases) {
    OvePrivateTestAccess::setCloudList(model, c.current);
    OvePrivateTestAccess::setNewCloudList(model, c.pending);
    services.tessalyEnabled = c.enabled;
    EXPECT_EQ(c.count, model.getAvailableCloudSize()) << c.what;
    // The two methods agree only while the current list is empty. For the current list {a, b} with
    // the panel enabled the count is 2, but getCloudDataList adds the public cloud and returns 3
    // entries.
    if (c.current.empty()) {
      EXPECT_EQ(c.count, model.getCloudDataList().size()) << c.what;
    }
  }
}

TEST_F(OvePrivateTest, DetectsChangesByCountIdsAndEtagsOnly) {
  CloudList base = {{"a", Cloud("A", "1")}, {"b", Cloud("B", "1")}};
  CloudList etagChanged = base;
  etagChanged["b"].etag = "2";
  CloudList otherFields = base;
  otherFields["b"].name = "Renamed";
  otherFields["b"].syncUri = "elsewhere";
  // Same count and same etags as the base, so only comparing the ids can reveal this change.
  CloudList idChanged = {{"a", Cloud("A", "1")}, {"c", Cloud("B", "1")}};
  CloudList shorter = {{"a", Cloud("A", "1")}};
  const struct Case {
    const char* what;
    CloudList current;
    CloudList pending;
    bool changed;
  } cases[] = {
      {"same", base, base, false},
      {"an etag", base, etagChanged, true},
      {"other fields only", base, otherFields, false},
      {"an id", base, idChanged, true},
      {"a cloud less", base, shorter, true},
      {"a first list", {}, base, true},
      {"both empty", {}, {}, false},
  };
  for (const Case& c : cases) {
    // Both lists are replaced in every round, so no case depends on the one before it. No error
    // kind is set in this test, which would otherwise suppress every change.
    OvePrivateTestAccess::setCloudList(model, c.current);
    OvePrivateTestAccess::setNewCloudList(model, c.pending);
    EXPECT_EQ(c.changed, model.isCloudDataChanged()) << c.what;
  }
}

TEST_F(OvePrivateTest, ReportsNoChangeWhileAnErrorKindIsSet) {
  OvePrivateTestAccess::setErrorType(model, OvePrivateErrorGeneric);
  OvePrivateTestAccess::setNewCloudList(model, {{"a", Cloud("A")}});
  // The lists differ, but the error kind wins. As the current list is empty, the kind also
  // survives the call.
  EXPECT_FALSE(model.isCloudDataChanged());
  EXPECT_EQ(OvePrivateErrorGeneric, OvePrivateTestAccess::errorType(model));

  OvePrivateTestAccess::setCloudList(model, {{"b", Cloud("B")}});
  // With a current list the call still reports no change but clears the kind on the way, so the
  // same question asked again two lines below gets true.
  EXPECT_FALSE(model.isCloudDataChanged());
  EXPECT_EQ(OvePrivateErrorNone, OvePrivateTestAccess::errorType(model));
  EXPECT_TRUE(model.isCloudDataChanged());
}

TEST_F(OvePrivateTest, SignOutForgetsTheUsersCloudsAndKeepsTheRest) {
  // Fills the payload and the pending list, so that finding both empty after the sign-out proves
  // they were cleared.
  ASSERT_TRUE(model.parseCloudFeatureData(FeatureData(R"([{"id": "a"}])")));
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}});
  model.setActiveCloud("a", "A");
  model.setOvePrivateErrorTypeForCloudId("a", OvePrivateErrorScreen);
  model.sendUpdateCloudSignal("a", false);
  // A change request is left waiting only when the UI applet is not up and at least two clouds are
  // listed, hence this switch and the second cloud on the next line.
  services.uiStarted = false;
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}, {"b", Cloud("B")}});
  model.changeActiveCloudRequestHandler("<request/>");
  ASSERT_TRUE(model.isChangeCloudRequestPending());

  model.resetUserCloudData();

  EXPECT_EQ("", OvePrivateTestAccess::activeCloudId(model));
  EXPECT_EQ("", model.cloudFeatureData());
  EXPECT_TRUE(OvePrivateTestAccess::cloudList(model).empty());
  // The next user does not inherit the pending list either.
  EXPECT_TRUE(OvePrivateTestAccess::newCloudList(model).empty());
  // Otherwise the public cloud would be added and the list would not be empty even after the
  // reset.
  services.tessalyEnabled = false;
  EXPECT_TRUE(model.getCloudDataList().empty());

  EXPECT_EQ(OvePrivateErrorScreen, OvePrivateTestAccess::cloudErrorTypes(model).at("a"));
  EXPECT_TRUE(model.isChangeCloudRequestPending());
  std::string cloudId;
  std::string requestId;
  model.getUpdateActiveCloudRequestInfo(cloudId, requestId);
  EXPECT_EQ("a", cloudId);
  // Only the length is checked, because each broadcast makes a new request id.
  EXPECT_EQ(36u, requestId.size());
}

TEST_F(OvePrivateTest, KeepsOneErrorKindPerCloud) {
  model.setOvePrivateErrorTypeForCloudId("a", OvePrivateErrorScreen);
  // Setting OvePrivateErrorNone overwrites the entry and does not erase it, so "a" still has a
  // recorded kind in the map below.
  model.setOvePrivateErrorTypeForCloudId("a", OvePrivateErrorNone);
  model.setOvePrivateErrorTypeForCloudId("b", OvePrivateErrorBar);
  EXPECT_EQ((std::map<std::string, OvePrivateErrors>{{"a", OvePrivateErrorNone}, {"b", OvePrivateErrorBar}}),
            OvePrivateTestAccess::cloudErrorTypes(model));
  // The kind of the list as a whole is kept apart from the kinds of single clouds.
  EXPECT_FALSE(model.getIfGenericOvePrivateErrorType());

  // The reader gives a recorded kind and leaves its output for a cloud without one.
  OvePrivateErrors kind = OvePrivateErrorGeneric;
  EXPECT_TRUE(model.getOvePrivateErrorTypeForCloudId("b", kind));
  EXPECT_EQ(OvePrivateErrorBar, kind);
  EXPECT_FALSE(model.getOvePrivateErrorTypeForCloudId("c", kind));
  // Still the value read for "b": a miss does not write to the output.
  EXPECT_EQ(OvePrivateErrorBar, kind);
  // The default kind goes only to a cloud without one.
  model.initOvePrivateErrorTypeForCloudId("b");
  model.initOvePrivateErrorTypeForCloudId("c");
  EXPECT_TRUE(model.getOvePrivateErrorTypeForCloudId("b", kind));
  EXPECT_EQ(OvePrivateErrorBar, kind);
  EXPECT_TRUE(model.getOvePrivateErrorTypeForCloudId("c", kind));
  // The variable held OvePrivateErrorBar until this read, so the value shows that an entry was
  // really created for "c".
  EXPECT_EQ(OvePrivateErrorNone, kind);

  model.clearOvePrivateErrorTypes();
  EXPECT_TRUE(OvePrivateTestAccess::cloudErrorTypes(model).empty());
  EXPECT_FALSE(model.getOvePrivateErrorTypeForCloudId("b", kind));
}

TEST_F(OvePrivateTest, LogsUnderItsComponentWithTheLevelsOfEachLine) {
  // A grv-response without a payload is taken as an error answer. The log line quotes the whole
  // document, so the expected text is built from this same string.
  const std::string errorResponse = "<r><grv-response><e>503</e></grv-response></r>";
  MessageObject badRequest;
  badRequest.xmlData = "not xml";
  const struct Case {
    const char* what;
    std::function<void()> run;
    // Level and text of each expected line, without the component prefix. The empty payload
    // expects two lines because parsing goes on to the JSON step after noting that there is no
    // private cloud.
    std::vector<std::pair<int, std::string>> lines;
  } cases[] = {
      {"invalid feature XML",
       [&] { model.parseCloudFeatureData("no xml"); },
       {{40, "Inside parseCloudFeatureData: Input XML is not valid"}}},
      {"error response",
       [&] { model.parseCloudFeatureData(errorResponse); },
       {{40, "Inside parseCloudFeatureData. Error response received in GRV-Response = " + errorResponse}}},
      {"empty payload",
       [&] { model.parseCloudFeatureData(FeatureData("")); },
       {{30, "Inside parseCloudFeatureData: User has no privateCloud"},
        {40, "Cannot process request. Not able to parse json payload"}}},
      {"active cloud id",
       [&] { model.getActiveCloudId(false); },
       {{10, "Inside getActiveCloudId"}, {10, "Inside getActiveCloudId:Lock acquired"}}},
      {"broadcast",
       [&] { model.sendUpdateCloudSignal("a", false); },
       {{30, "Broadcasting UpdateActiveCloud Message"}}},
      {"unparsable active-cloud request",
       [&] { model.getActiveCloudRequestHandler(badRequest, true, false); },
       {{30, "Handling GetActiveCloudRequest"}, {40, "Invalid Request XML"}}},
      {"unparsable change request",
       [&] { model.changeActiveCloudRequestHandler("not xml"); },
       {{30, "Handling ChangeActiveCloudRequest"}, {40, "Invalid Request XML"}}},
  };
  for (const Case& c : cases) {
    // A new recorder for each case, so a line logged by an earlier case cannot satisfy a later
    // one. The model itself is shared by the cases.
    store_testing::RecordingLog log;
    c.run();
    for (const auto& [level, text] : c.lines) {
      // Each line is looked up on its own: extra lines do not fail the case, and the order of the
      // expected ones is not checked.
      EXPECT_TRUE(log.contains(level, "OvePrivate: " + text)) << c.what << ": " << text;
    }
  }
}

}  // namespace
