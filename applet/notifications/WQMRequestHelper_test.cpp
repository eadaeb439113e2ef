/*
 * Pins the exact text the request builders write, byte for byte, so a change to element order,
 * escaping or the declaration shows up as a failure. Each test builds documents into one string
 * and compares it whole with the declaration plus the expected body. Refusals are checked with a
 * string set beforehand, which must come back as it was.
 */
#include "applet/notifications/WQMRequestHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>";

// The observer list is neither sorted nor stripped of repeats: the equal first and third pairs
// both appear. The second pair shows that "&" is escaped and that an empty subtype still gets its
// element.
TEST(WQMRequestHelperTest, ObserverRegistrationListsObserversInOrderBeforeTheNamespace) {
  const WQMRequestHelper helper;
  std::string out;
  ASSERT_TRUE(helper.createRegisterUnregisterObserversRequest(
      out, {{"migration", "status"}, {"a&b", ""}, {"migration", "status"}}, "vovc.ns"));
  EXPECT_EQ(out, std::string(kDeclaration) +
                     "<data><observersList><type>migration</type><subtype>status</subtype></observersList>"
                     "<observersList><type>a&amp;b</type><subtype></subtype></observersList>"
                     "<observersList><type>migration</type><subtype>status</subtype></observersList>"
                     "<namespace>vovc.ns</namespace></data>");
  // An empty list is not refused; it yields a document holding just the namespace.
  ASSERT_TRUE(helper.createRegisterUnregisterObserversRequest(out, {}, "vovc.ns"));
  EXPECT_EQ(out, std::string(kDeclaration) + "<data><namespace>vovc.ns</namespace></data>");

  out = "unchanged";
  EXPECT_FALSE(helper.createRegisterUnregisterObserversRequest(out, {{"t", "s"}}, ""));
  EXPECT_EQ(out, "unchanged");
}

// The document order differs from the argument order: "ctx" is passed right after the timestamp
// but is written after "pinned".
TEST(WQMRequestHelperTest, GetNotificationsWritesOnlyTheGivenFields) {
  const WQMRequestHelper helper;
  std::string out;
  ASSERT_TRUE(helper.createGetNotificationsRequest(out, "ns", "17", "ctx", "t", "s", "unread", "true"));
  EXPECT_EQ(out,
            std::string(kDeclaration) +
                "<data><timestamp>17</timestamp><type>t</type><subtype>s</subtype><state>unread</state>"
                "<pinned>true</pinned><requestContext>ctx</requestContext><namespace>ns</namespace></data>");
  // Empty arguments leave no element behind, unlike the observers' empty subtype, which is
  // written.
  ASSERT_TRUE(helper.createGetNotificationsRequest(out, "ns", "", "", "", "", "read", ""));
  EXPECT_EQ(out, std::string(kDeclaration) + "<data><state>read</state><namespace>ns</namespace></data>");

  out = "unchanged";
  EXPECT_FALSE(helper.createGetNotificationsRequest(out, "", "17", "ctx", "t", "s", "unread", "true"));
  EXPECT_EQ(out, "unchanged");
}

// In the third case the context "ctx" is dropped because it is written inside additionalInfo,
// which needs a namespace; the empty target still gets its element. The last case is refused for
// its empty content although the other arguments are set.
TEST(WQMRequestHelperTest, PostCarriesAdditionalInfoOnlyWithANamespace) {
  const WQMRequestHelper helper;
  struct {
    const char* content;
    const char* target;
    const char* nameSpace;
    const char* requestContext;
    const char* document;  // null: nothing built
  } cases[] = {
      {"<p>hi</p>", "ui", "ns", "ctx",
       "<data><target>ui</target><content>&lt;p&gt;hi&lt;/p&gt;</content>"
       "<additionalInfo><requestContext>ctx</requestContext><namespace>ns</namespace></additionalInfo></"
       "data>"},
      {"c", "ui", "ns", "",
       "<data><target>ui</target><content>c</content><additionalInfo><namespace>ns</namespace></"
       "additionalInfo>"
       "</data>"},
      {"c", "", "", "ctx", "<data><target></target><content>c</content></data>"},
      {"", "ui", "ns", "ctx", nullptr},
  };
  for (const auto& c : cases) {
    // Reset for each case, so that a refused build is compared with this text and not with the
    // document of the case before.
    std::string out = "unchanged";
    EXPECT_EQ(
        helper.createPostUpdateNotificationsRequest(out, c.content, c.target, c.nameSpace, c.requestContext),
        c.document != nullptr)
        << c.content;
    EXPECT_EQ(out, c.document != nullptr ? std::string(kDeclaration) + c.document : "unchanged");
  }
}

}  // namespace
