#include <gtest/gtest.h>

#include <string>

#include "panel/core/ProcessorTestSupport.h"

namespace {

// A private-cloud list as the cloud service answers it, holding clouds of
// the given ids.
std::string CloudServiceAnswer(const std::string& firstId, const std::string& secondId) {
  return "<feature-data><grv-response><status>200</status><payload>[{\"id\": \"" + firstId +
         "\", \"etag\": \"1\", \"name\": \"First\", \"private\": true}, {\"id\": \"" + secondId +
         "\", \"etag\": \"2\", \"name\": \"Second\", \"private\": "
         "true}]</payload></grv-response></feature-data>";
}

// One feature entry; a null state leaves the attribute out.
std::string Entry(const std::string& id, const char* state, const std::string& data = "") {
  std::string entry = "<feature-entry id=\"" + id + "\"";
  if (state != nullptr) entry += std::string(" state=\"") + state + "\"";
  if (data.empty()) return entry + "/>";
  return entry + "><data><![CDATA[" + data + "]]></data></feature-entry>";
}

std::string UserContext(const std::string& entries) {
  return "<userContext><feature-response>" + entries + "</feature-response></userContext>";
}

class ProcessorUserContextTest : public ProcessorTest {
 protected:
  // The switches go back to their start values for the tests after this one.
  void TearDown() override {
    deliverMessage("UserContextData", UserContext(Entry("ovd.fw.tessalyEnabled", "true") +
                                                  Entry("ovd.fw.ovePrivate", "DISABLED")));
  }

  bool Listed(const std::string& cloudId) {
    return processor->getOvePrivate().getCloudDataList().count(cloudId) != 0;
  }
};

TEST_F(ProcessorUserContextTest, HandsTheCloudModelTheDataOfThePrivateCloudEntry) {
  // An entry before it carries data of its own, which is not the cloud list.
  const std::string context =
      UserContext(Entry("ovd.fw.policyApplied", "ENABLED", CloudServiceAnswer("uc-other-1", "uc-other-2")) +
                  Entry("ovd.fw.tessalyEnabled", "true") +
                  Entry("ovd.fw.ovePrivate", "ENABLED", CloudServiceAnswer("uc-cloud-a", "uc-cloud-b")));
  EXPECT_EQ("Success", deliverMessage("UserContextData", context));
  EXPECT_TRUE(processor->isOVEPEnabledinUserContext());
  EXPECT_TRUE(processor->isTessalyEnabledinUserContext());
  EXPECT_TRUE(Listed("uc-cloud-a"));
  EXPECT_TRUE(Listed("uc-cloud-b"));
  EXPECT_FALSE(Listed("uc-other-1"));
  // Before the sign-in work nothing is reconciled or sent.
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
}

TEST_F(ProcessorUserContextTest, SwitchesFollowTheExactStates) {
  static const struct {
    const char* privateCloudState;
    const char* panelState;
    bool privateClouds;
    bool panel;
  } cases[] = {
      {"ENABLED", "true", true, true},    {"enabled", "false", false, false},
      {"DISABLED", "FALSE", false, true}, {nullptr, "false", false, false},
      {"ENABLED", "", true, true},        {"", nullptr, false, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string first = "uc-state-" + std::to_string(n) + "-a";
    const std::string second = "uc-state-" + std::to_string(n++) + "-b";
    const std::string context =
        UserContext(Entry("ovd.fw.tessalyEnabled", c.panelState) +
                    Entry("ovd.fw.ovePrivate", c.privateCloudState, CloudServiceAnswer(first, second)));
    SCOPED_TRACE(context);
    EXPECT_EQ("Success", deliverMessage("UserContextData", context));
    EXPECT_EQ(c.privateClouds, processor->isOVEPEnabledinUserContext());
    EXPECT_EQ(c.panel, processor->isTessalyEnabledinUserContext());
    // The list is read only while the private clouds are enabled.
    EXPECT_EQ(c.privateClouds, Listed(first));
    EXPECT_EQ(c.privateClouds, Listed(second));
  }
}

TEST_F(ProcessorUserContextTest, APayloadThatIsNotXMLFailsAndOneWithoutEntriesChangesNothing) {
  ASSERT_EQ("Success", deliverMessage("UserContextData", UserContext(Entry("ovd.fw.tessalyEnabled", "false") +
                                                                     Entry("ovd.fw.ovePrivate", "ENABLED"))));
  for (const char* payload : {"", "not xml", "<feature-response><feature-entry id="}) {
    EXPECT_EQ("Failure", deliverMessage("UserContextData", payload)) << payload;
  }
  EXPECT_EQ("Success", deliverMessage("UserContextData", "<feature-response/>"));
  EXPECT_TRUE(processor->isOVEPEnabledinUserContext());
  EXPECT_FALSE(processor->isTessalyEnabledinUserContext());
}

// A panel that the container reports masked at start-up.
class MaskedUserContextTest : public ProcessorUserContextTest {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript([](const MessageObject& message) {
      return FakeHost::Reply{message.message == "IsPanelMasked" ? "true" : ""};
    });
    init = FakeHost::Record(false);
    processor->initialize("<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>",
                          &init);
    FakeHost::Get().Reset();
  }
};

// While the panel is masked the private-cloud entry switches the feature on
// but its cloud list is not read.
TEST_F(MaskedUserContextTest, ThePrivateCloudListIsNotReadWhileMasked) {
  EXPECT_EQ("Success", deliverMessage("UserContextData",
                                      UserContext(Entry("ovd.fw.ovePrivate", "ENABLED",
                                                        CloudServiceAnswer("uc-masked-a", "uc-masked-b")))));
  EXPECT_FALSE(processor->isOVEPEnabledinUserContext());
  EXPECT_FALSE(Listed("uc-masked-a"));
  EXPECT_FALSE(Listed("uc-masked-b"));
}

}  // namespace
