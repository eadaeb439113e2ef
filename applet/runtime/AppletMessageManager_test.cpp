/*
 * Runs the applet base class through TestApplet against FakeHost, which records the messages and
 * log calls that reach it and answers from a script. Most tests register handlers or call
 * initialize, drive one operation, and then compare the reply, the state of the applet and what
 * the host recorded. Handler maps, the log functions, the createsInstances flag and the extra
 * instances are shared by the whole process, so the fixture resets them around the tests. Cases
 * that need a blank identity build their own TestApplet instead of using the fixture's.
 */
#include "applet/runtime/AppletMessageManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "applet/runtime/AppletLog.h"
#include "applet/runtime/RuntimeTestSupport.h"
#include "testsupport/FakeHost.h"
#include "utils/logging/Logging.h"

namespace {

class AppletMessageManagerTest : public ::testing::Test {
 protected:
  // The log function is installed here because many tests never call initialize, yet still expect
  // refusals and unknown messages to reach the host's log.
  void SetUp() override {
    FakeHost::Get().Reset();
    TestApplet::ClearHandlers();
    AppletLog::SetLogFunction(&FakeHost::Log);
    init = FakeHost::Record();
  }
  // Undoes the process-wide state while the applet member is still alive. The finalize call also
  // deletes extra instances that a test left behind, and the null loggers keep later tests from
  // writing into this host by accident.
  void TearDown() override {
    TestApplet::ClearHandlers();
    AppletLog::SetLogFunction(nullptr);
    YarrowUtils::SetLogger(nullptr, nullptr);
    TestApplet::createsInstances = false;
    applet.finalize("");
  }
  // Dispatches `name` with `payload` to `applet` as the runtime does.
  bool Dispatch(AppletMessageManager& target, const std::string& name, AppletMessageOutput& out,
                const std::string& payload = "<p/>") {
    // Name and payload are passed both on their own and inside the whole object, because payload
    // handlers take the string and message object handlers take the object. The fixed sourceID is
    // what the latter give back as "sender".
    MessageObject message;
    message.message = name;
    message.xmlData = payload;
    message.sourceID = "sender";
    return target.processMessage(message.message, message.xmlData, out, message);
  }
  InitializationStructure init{};
  TestApplet applet;
};

// Unusable arguments do not make initialize fail: it returns 1 in every row and the identity just
// stays empty. The "truncated" row shows that parsing is all or nothing, since its complete
// appletID element is dropped along with the rest. The "nested" row shows that the arguments
// element need not be the root.
TEST_F(AppletMessageManagerTest, InitializeReadsTheIdentityFromTheStartUpArguments) {
  struct Case {
    const char* name;
    const char* arguments;
    const char* id;
    const char* dir;
    // Of the spellings tried, only "1" turns this on; "true" and "yes" read as false.
    bool highDPI;
  } cases[] = {
      {"complete",
       "<CommandLineArguments><appletID>Tessaly_BL</appletID><appletVersion>1.0</appletVersion>"
       "<appletInstanceID>i-1</appletInstanceID><appletDIR>/A/B</appletDIR><isHighDPI>1</isHighDPI>"
       "</CommandLineArguments>",
       "Tessaly_BL", "/A/B", true},
      {"high dpi spelt true", "<CommandLineArguments><isHighDPI>true</isHighDPI></CommandLineArguments>", "",
       "", false},
      {"high dpi spelt yes", "<CommandLineArguments><isHighDPI>yes</isHighDPI></CommandLineArguments>", "",
       "", false},
      {"nested", "<x><CommandLineArguments><appletID>N</appletID></CommandLineArguments></x>", "N", "",
       false},
      {"not xml", "CommandLineArguments", "", "", false},
      {"truncated",
       "<CommandLineArguments><appletID>T</appletID><appletDIR>/A</appletDIR><isHighDPI>1</isHighDPI>", "",
       "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new applet for each row keeps values of an earlier row from leaking in. With a shared one,
    // "Tessaly_BL" from the first row could hide a wrong result where "" is expected.
    TestApplet fresh;
    EXPECT_EQ(fresh.initialize(c.arguments, &init), 1);
    EXPECT_EQ(fresh.getAppletID(), c.id);
    EXPECT_EQ(fresh.getAppletDIR(), c.dir);
    EXPECT_EQ(fresh.getIsHighDPI(), c.highDPI);
  }
  TestApplet fresh;
  fresh.initialize(
      "<CommandLineArguments><appletID>A</appletID><appletVersion>2</appletVersion>"
      "<appletInstanceID>I</appletInstanceID></CommandLineArguments>",
      &init);
  EXPECT_EQ(fresh.getAppletVersion(), "2");
  EXPECT_EQ(fresh.getAppletInstanceID(), "I");
  EXPECT_EQ(fresh.getExternalGateway()->sendCallback(), &FakeHost::Send);
  // The utility library now logs through the host too.
  EXPECT_EQ(YarrowUtils::logging_internal::CurrentLogFunction(),
            reinterpret_cast<YarrowUtils::LogMessageFunction>(&FakeHost::Log));
}

// A handler target that is not an applet. Its tag comes back in the reply, which proves that the
// call ran on the registered object and its state: "helper:" plus "<p/>" gives "helper:<p/>".
struct Helper {
  AppletMessageOutput Tag(const std::string& xmlData) { return AppletMessageOutput(tag + xmlData); }
  AppletMessageOutput TagMessage(const MessageObject& message) {
    return AppletMessageOutput(tag + message.sourceID);
  }
  std::string tag;
};

// A second applet class whose registration must stay invisible to TestApplet: "Other" is
// registered before the dispatch loop and is still expected to go unhandled there.
class OtherApplet : public AppletMessageManager {
 public:
  AppletMessageOutput Own(const std::string&) { return AppletMessageOutput::Constant("Other"); }
  static void Register() { registerPayloadHandler("Other", &OtherApplet::Own); }
};

TEST_F(AppletMessageManagerTest, DispatchFollowsTheFixedOrderOfTheMaps) {
  Helper helper{"helper:"};
  ASSERT_TRUE(TestApplet::registerPayloadHandler("Payload", &TestApplet::Echo));
  ASSERT_TRUE(TestApplet::registerMessageObjectHandler("Whole", &TestApplet::Sender));
  ASSERT_TRUE(TestApplet::registerPayloadHandler("Bound", &Helper::Tag, helper));
  // A successful registration alone does not promise dispatch: this name is accepted here, while
  // the table below expects it to be unhandled.
  ASSERT_TRUE(TestApplet::registerMessageObjectHandler("BoundWhole", &Helper::TagMessage, helper));
  OtherApplet::Register();

  struct Case {
    const char* name;
    bool handled;
    std::string reply;
  } cases[] = {
      {"Payload", true, "<p/>"},          {"Whole", true, "sender"},     {"Bound", true, "helper:<p/>"},
      {"BoundWhole", false, "untouched"}, {"Other", false, "untouched"}, {"Unknown", false, "untouched"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output starts with a marker rather than empty, so the unhandled rows can show that
    // dispatch leaves the caller's output as it was.
    AppletMessageOutput out(std::string("untouched"));
    EXPECT_EQ(Dispatch(applet, c.name, out), c.handled);
    EXPECT_EQ(out.GetOutputStr(), c.reply);
  }
}

// A name is served by one handler: a second registration of a name taken in
// either map, and any registration after the maps were frozen, is refused and
// logged, and the first entry keeps serving.
TEST_F(AppletMessageManagerTest, RegistrationRefusesTakenNamesAndEndsWithTheFreeze) {
  ASSERT_TRUE(TestApplet::registerPayloadHandler("Payload", &TestApplet::Echo));
  ASSERT_TRUE(TestApplet::registerMessageObjectHandler("Whole", &TestApplet::Sender));
  // Empties the log so that the indices below count from the first refusal.
  FakeHost::Get().Reset();
  // Succeed differs from the Echo handler registered first, so the "<p/>" reply further down can
  // tell which of the two is serving the name.
  EXPECT_FALSE(TestApplet::registerPayloadHandler("Payload", &TestApplet::Succeed));
  EXPECT_FALSE(TestApplet::registerMessageObjectHandler("Payload", &TestApplet::Sender));
  EXPECT_FALSE(TestApplet::registerPayloadHandler("Whole", &TestApplet::Succeed));
  EXPECT_FALSE(TestApplet::registerMessageObjectHandler("Whole", &TestApplet::Sender));
  TestApplet::freezeHandlerMaps();
  // "Fresh" is in neither map, which leaves the freeze as the only ground for refusing it.
  EXPECT_FALSE(TestApplet::registerPayloadHandler("Fresh", &TestApplet::Succeed));

  const auto logs = FakeHost::Get().Logs();
  // One entry for each refusal: four for taken names at indices 0 to 3, then the one after the
  // freeze at index 4.
  ASSERT_EQ(logs.size(), 5u);
  EXPECT_EQ(logs[0].level, 50);
  EXPECT_EQ(logs[0].formatted, "Handler for Payload refused: already registered");
  EXPECT_EQ(logs[4].formatted, "Handler for Fresh refused: registration is over");
  EXPECT_EQ(TestApplet::mFunctionMapper.size(), 1u);
  EXPECT_EQ(TestApplet::mFunctionMessageObjectMapper.size(), 1u);

  AppletMessageOutput out;
  EXPECT_TRUE(Dispatch(applet, "Payload", out));
  EXPECT_EQ(out.GetOutputStr(), "<p/>");
  EXPECT_TRUE(Dispatch(applet, "Whole", out));
  EXPECT_EQ(out.GetOutputStr(), "sender");
  EXPECT_FALSE(Dispatch(applet, "Fresh", out));
}

TEST_F(AppletMessageManagerTest, UnknownMessageIsLoggedAsMethodNotFound) {
  AppletMessageOutput out;
  // The name holds a conversion specifier on purpose. It must travel as an argument and never
  // become part of the format, so the logged format keeps its single %s and the formatted text
  // shows "No%sSuch" unchanged.
  EXPECT_FALSE(Dispatch(applet, "No%sSuch", out));
  const auto logs = FakeHost::Get().Logs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].level, 20);
  EXPECT_EQ(logs[0].module, "OstrelsUI");
  EXPECT_EQ(logs[0].component, "AppletMessageManager");
  EXPECT_EQ(logs[0].text, "");
  EXPECT_EQ(logs[0].tag, "MethodNotFound");
  EXPECT_EQ(logs[0].format, "WARN: %s message is not defined");
  EXPECT_EQ(logs[0].formatted, "WARN: No%sSuch message is not defined");
}

TEST_F(AppletMessageManagerTest, ExtraInstancesAreMadeOnlyByAnAppletThatCreatesThem) {
  EXPECT_EQ(AppletMessageManager::getInstance("x", true), nullptr);  // the base creates none
  EXPECT_EQ(AppletMessageManager::getInstance("x", false), nullptr);

  // From here on a call with true makes an instance that is missing, and a call with false only
  // looks one up. The second lookup of "named" must therefore give the same pointer.
  TestApplet::createsInstances = true;
  AppletMessageManager* named = AppletMessageManager::getInstance("named", true);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->getAppletInstanceID(), "named");
  EXPECT_EQ(AppletMessageManager::getInstance("named", false), named);
  AppletMessageManager* unnamed = AppletMessageManager::getInstance("", true);
  ASSERT_NE(unnamed, nullptr);
  // The key is copied because finalize deletes the instance below, and the last lookup still needs
  // the name.
  const std::string key = unnamed->getAppletInstanceID();
  EXPECT_EQ(key.size(), 36u);  // a fresh GUID

  EXPECT_TRUE(AppletMessageManager::removeInstance(named));
  EXPECT_FALSE(AppletMessageManager::removeInstance("named"));
  // The cast picks the overload that takes a pointer; a bare nullptr could also match the one that
  // takes a name.
  EXPECT_FALSE(AppletMessageManager::removeInstance(static_cast<AppletMessageManager*>(nullptr)));
  EXPECT_EQ(applet.finalize(nullptr), 0);  // deletes the rest
  EXPECT_EQ(AppletMessageManager::getInstance(key, false), nullptr);
}

TEST_F(AppletMessageManagerTest, LoadAndUnloadAppletAskTheCore) {
  applet.initialize("<CommandLineArguments/>", &init);
  std::string reply;
  // The script holds a reference to the local reply, so assigning that variable changes the host's
  // next answer without installing a new script.
  FakeHost::Get().SetScript([&reply](const MessageObject&) { return FakeHost::Reply{reply}; });

  struct Case {
    std::string reply;
    bool loaded;
    std::string instance;
  } cases[] = {
      {"<r><a><instanceID>new-1</instanceID></a></r>", true, "new-1"},
      {"<r/>", false, "old"},
      {"not xml", false, "old"},
      {"", false, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    reply = c.reply;
    // The instance string is both input and output: it is sent as the instanceID attribute and
    // replaced only when the reply holds an instanceID. Setting it back for each row gives the
    // failing rows a value to preserve, and explains the "old" in the request checked after the
    // loop.
    std::string instance = "old";
    EXPECT_EQ(applet.LoadApplet("Q7Prefs_CoreExt", "1.0", instance), c.loaded);
    EXPECT_EQ(instance, c.instance);
  }
  const MessageObject load = FakeHost::Get().Sent().back();
  EXPECT_EQ(load.targetType, "Core");
  EXPECT_EQ(load.message, "LoadApplet");
  EXPECT_FALSE(load.isAsync);
  EXPECT_EQ(load.xmlData,
            "<?xml version=\"1.0\"?><applet appletID=\"Q7Prefs_CoreExt\" appletVersion=\"1.0\" "
            "instanceID=\"old\"/>");

  // The answer must be exactly "true"; another case or a trailing space counts as not unloaded.
  // Only the first element names the pair type, because the type of the whole list is deduced from
  // it.
  for (const auto& [answer, unloaded] :
       {std::pair<std::string, bool>{"true", true}, {"TRUE", false}, {"true ", false}, {"", false}}) {
    reply = answer;
    EXPECT_EQ(applet.UnloadApplet("A", "1", "i"), unloaded) << answer;
  }
  EXPECT_EQ(FakeHost::Get().Sent().back().message, "UnloadApplet");
}

TEST_F(AppletMessageManagerTest, ResourceDirPrefersTheUIBundleResources) {
  // A writable array is required, since mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/applet-resources-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  std::filesystem::create_directories(root + "/A/Panel/PanelUI.bundle/Contents/Resources");
  std::filesystem::create_directories(root + "/A/Bare");

  // The bundle name is the last path component plus "UI.bundle", so "Panel" leads to
  // "PanelUI.bundle". Without such a bundle the result is the "resource" path, even though no
  // directory of that name was created here.
  struct Case {
    std::string dir, expected;
  } cases[] = {
      {root + "/A/Panel", root + "/A/Panel/PanelUI.bundle/Contents/Resources"},
      {root + "/A/Bare", root + "/A/Bare/resource"},
      {root + "/A/Panel/", root + "/A/Panel/resource"},  // the component is empty: UI.bundle is looked for
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    TestApplet fresh;
    fresh.initialize(
        ("<CommandLineArguments><appletDIR>" + c.dir + "</appletDIR></CommandLineArguments>").c_str(), &init);
    EXPECT_EQ(fresh.getResourceDir(), c.expected);
  }
  // Created only after the table has run, because its trailing slash row relies on this bundle
  // being absent. The same directory now resolves to the bundle.
  std::filesystem::create_directories(root + "/A/Panel/UI.bundle/Contents/Resources");
  TestApplet slash;
  slash.initialize(
      ("<CommandLineArguments><appletDIR>" + root + "/A/Panel/</appletDIR></CommandLineArguments>").c_str(),
      &init);
  EXPECT_EQ(slash.getResourceDir(), root + "/A/Panel/UI.bundle/Contents/Resources");
  // Reached even after a failed EXPECT, since those do not end the test; the one ASSERT comes
  // before any directory exists.
  std::filesystem::remove_all(root);
}

}  // namespace
