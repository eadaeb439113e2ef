#include "panel/ui/UISession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every call by name; answers as its fields say.
class FakeUISessionServices final : public UISessionServices {
 public:
  UISession* session = nullptr;
  std::vector<std::string> calls;
  bool globalErrorUp = false;
  // Whether, when "INIT" went out, the instance was listed and the UI
  // marked started.
  bool sessionOpenAtInit = false;

  void sendSyncToUI(const std::string& message, const std::string&) override {
    calls.push_back("sync:" + message);
    if (message == "INIT") sessionOpenAtInit = session->hasInstance("ui-1") && session->flags().uiInitialized;
  }
  void sendAsyncToUI(const std::string& message, const std::string&) override {
    calls.push_back("async:" + message);
  }
  bool mayLaunchUI() override { return true; }
  void launchUI() override { calls.push_back("launchUI"); }
  void sendToParent(const std::string& message, const std::string&) override {
    calls.push_back("parent:" + message);
  }
  void refreshPreferences() override { calls.push_back("refreshPreferences"); }
  bool reportsActiveCloudWait() override { return false; }
  bool isJobCreationPending() override { return false; }
  std::string activeCloudId() override { return "c-1"; }
  std::vector<std::string> listedCloudIds() override { return {"c-1"}; }
  std::string syncPreference(const std::string&) override { return "off"; }
  void optimiseOnLaunch(const std::string&) override { calls.push_back("optimiseOnLaunch"); }
  void showSyncPackageScreen() override { calls.push_back("showSyncPackageScreen"); }
  void resendViews() override { calls.push_back("resendViews"); }
  void forgetDialogsAndViewsSent(const std::vector<std::string>&) override {
    calls.push_back("forgetDialogsAndViewsSent");
  }
  void showPendingDialogs() override { calls.push_back("showPendingDialogs"); }
  void sendCloudDataList() override { calls.push_back("sendCloudDataList"); }
  bool resendGlobalErrorScreen() override {
    calls.push_back("resendGlobalErrorScreen");
    return globalErrorUp;
  }
  void offerCloudChoice() override { calls.push_back("offerCloudChoice"); }
  void resendPinError() override { calls.push_back("resendPinError"); }
  void requestQuota() override { calls.push_back("requestQuota"); }
  void optimiseOnQuit() override { calls.push_back("optimiseOnQuit"); }
  void hideStatusBar() override { calls.push_back("hideStatusBar"); }
  void forgetViewShown(const std::string&) override { calls.push_back("forgetViewShown"); }
  bool isTessalyEnabledInUserContext() override { return true; }
  void forgetViewSent(const std::string&) override { calls.push_back("forgetViewSent"); }
  void refreshView() override { calls.push_back("refreshView"); }
  void takePinDown() override { calls.push_back("takePinDown"); }
};

class UISessionObjectTest : public ::testing::Test {
 protected:
  FakeUISessionServices services;
  UISession session{services};

  void SetUp() override { services.session = &session; }
};

// The session is open before "INIT" goes out; what the UI lost follows in
// its order, the views resent only for a reload of exactly "true", and a
// global error screen stands in for the cloud choice.
TEST_F(UISessionObjectTest, InitOpensTheSessionFirstThenRestoresWhatTheUILost) {
  struct Case {
    const char* reloadData;
    bool globalErrorUp;
    std::vector<std::string> afterInit;
  };
  const std::vector<std::string> common = {"forgetDialogsAndViewsSent", "showPendingDialogs",
                                           "sendCloudDataList", "resendGlobalErrorScreen"};
  const Case cases[] = {{"true", false, {"resendViews"}}, {"TRUE", false, {}}, {"1", true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reloadData);
    services.calls.clear();
    services.globalErrorUp = c.globalErrorUp;
    ASSERT_TRUE(session.init(std::string("<d><uiInstanceID>ui-1</uiInstanceID><reloadData>") + c.reloadData +
                             "</reloadData></d>"));
    EXPECT_TRUE(services.sessionOpenAtInit);
    std::vector<std::string> expected = {"refreshPreferences", "optimiseOnLaunch", "sync:INIT",
                                         "showSyncPackageScreen"};
    expected.insert(expected.end(), c.afterInit.begin(), c.afterInit.end());
    expected.insert(expected.end(), common.begin(), common.end());
    if (!c.globalErrorUp) expected.push_back("offerCloudChoice");
    expected.push_back("resendPinError");
    expected.push_back("requestQuota");
    EXPECT_EQ(expected, services.calls);
  }
}

TEST_F(UISessionObjectTest, AQuitEndsTheSessionAndMessagesThenLaunchTheUIInstead) {
  ASSERT_FALSE(session.init("not xml"));
  EXPECT_TRUE(services.calls.empty());
  EXPECT_FALSE(session.hasAnyInstance());

  ASSERT_TRUE(session.init("<d><uiInstanceID>ui-1</uiInstanceID></d>"));
  EXPECT_TRUE(session.sendToUI("M", "<m/>", true));
  session.quit("ui-1");
  EXPECT_FALSE(session.hasAnyInstance());
  EXPECT_FALSE(session.flags().uiInitialized);
  EXPECT_TRUE(session.flags().uiQuitSeen);
  services.calls.clear();
  EXPECT_FALSE(session.sendToUI("M", "<m/>", true));
  EXPECT_EQ(std::vector<std::string>{"launchUI"}, services.calls);
}

}  // namespace
