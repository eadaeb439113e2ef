/*
 * Checks which outside actions EngineLookups takes for the engine's answers and for clicks in the
 * panel. The first tests give a payload straight to a handler and compare the recorded service
 * calls, in order, with the expected lines. The last one sends messages through a processor with a
 * real folder on disk and looks at what reaches the desktop opener. Both recorders are emptied
 * when they are read, so a table row that compares calls sees those of its own payload.
 */
#include "panel/engine/EngineLookups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "applet/runtime/AppletLog.h"
#include "panel/prefs/PreferencesTestSupport_test.h"
#include "platform/proc/spawn_recorder_test.h"
#include "testsupport/FakeClock.h"

namespace {

using Strings = std::vector<std::string>;

constexpr char kPublic[] = "00000000-0000-0000-0000-000000000000";

// Services that record every call as one line.
class RecordingLookupServices : public EngineLookupServices {
 public:
  bool openOVFFolder(const std::string& cloudId) override { return record("openFolder " + cloudId); }
  bool openAPathInOVF(const std::string& cloudId, const std::string& relativePath) override {
    return record("openPath " + cloudId + " " + relativePath);
  }
  void getURLForJob(const std::string& cloudId, const std::string& action, const std::string& path) override {
    record("getURL " + cloudId + " " + action + " " + path);
  }
  bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) override {
    return record("engine " + message + " " + xmlData);
  }
  void openURL(const std::string& url) override { record("browser " + url); }
  // The credentials are filled in even when the answer is false; with the defaults they are empty.
  bool getProxyCredentials(ProxyCredentials& credentials) override {
    credentials = proxy;
    return hasProxy;
  }
  void openQAUJumpUrl(QAUJumpUrlData& data) override {
    // Single spaces join the fields, so an empty field still leaves its separator. With no proxy
    // set, the name and password vanish between their spaces and the line ends in "code   []",
    // with three spaces. The brackets make an empty errorHandlingEnabled visible.
    record("jump " + data.clientId + " " + data.redirectURI + " " + data.scope + " " + data.responseType +
           " " + data.proxyUserName + " " + data.proxyPassword + " [" + data.errorHandlingEnabled + "]");
  }
  void launchQAUJumpUrl(const std::string& url) override { record("launch " + url); }
  void openManageStorageLink() override { record("manageStorage"); }
  // This query, like the proxy, active cloud and scope queries, leaves no line, so the expected
  // lists hold the actions alone.
  std::string customerSupportLink() override { return "https://support.example/help"; }
  std::string activeCloudId() override { return "active"; }
  // A scope for one cloud and none for the others lets the table show the order of choice: the
  // answer's own scope first ("given"), then this one ("listed.scope"), then an empty scope for
  // "unlisted".
  std::string jumpTargetScope(const std::string& cloudId) override {
    return cloudId == "listed" ? "listed.scope" : "";
  }
  void sendAnalyticsEvent(const std::string& eventCode) override { record("event " + eventCode); }

  // Swapping with an empty list both returns the lines in call order and leaves the recorder empty
  // for the next comparison.
  Strings take() {
    Strings out;
    out.swap(lines);
    return out;
  }

  bool hasProxy = false;
  ProxyCredentials proxy;

 private:
  // The result is true for each recorded call, so a false from a handler in these tests comes from
  // EngineLookups itself and not from a service that failed.
  bool record(const std::string& line) {
    lines.push_back(line);
    return true;
  }
  Strings lines;
};

class EngineLookupsTest : public ::testing::Test {
 protected:
  RecordingLookupServices services;
  // Built from `services`, so it has to stay declared after it: members are initialized in
  // declaration order.
  EngineLookups lookups{services};
};

// The values are pasted in without XML escaping, so an address with a bare "&" would turn the
// payload into invalid XML and test something else.
std::string UrlAnswer(const std::string& status, const std::string& url, const std::string& client,
                      const std::string& cloudId, const std::string& scope) {
  return "<message><status>" + status + "</status><url>" + url + "</url><targetclientid>" + client +
         "</targetclientid><cloudid>" + cloudId + "</cloudid><targetscope>" + scope +
         "</targetscope></message>";
}

TEST_F(EngineLookupsTest, OnlyHttpAndHttpsAddressesFromTheEngineAreOpened) {
  // Expected for the public cloud although its row gives the scope "other".
  const std::string publicScope =
      "openid,orvane,read_organizations,additional_info.screen_name,additional_info.secondary_email";
  struct {
    std::string payload;
    bool success;
    Strings calls;
  } cases[] = {
      {UrlAnswer("success", "https://files.example/a?b=1", "", "c", ""),
       true,
       {"browser https://files.example/a?b=1"}},
      {UrlAnswer("success", "HTTP://files.example", "", "c", ""), true, {"browser HTTP://files.example"}},
      // The public cloud's jump always asks for its own scope.
      {UrlAnswer("success", "https://id.example/r", "client", kPublic, "other"),
       true,
       {"jump client https://id.example/r " + publicScope + " code   []"}},
      {UrlAnswer("success", "https://id.example/r", "client", "listed", "given"),
       true,
       {"jump client https://id.example/r given code   []"}},
      {UrlAnswer("success", "https://id.example/r", "client", "listed", ""),
       true,
       {"jump client https://id.example/r listed.scope code   []"}},
      {UrlAnswer("success", "https://id.example/r", "client", "unlisted", ""),
       true,
       {"jump client https://id.example/r  code   []"}},
      // Refused: nothing opens, in the browser or as the jump's redirect.
      {UrlAnswer("success", "file:///", "", "c", ""), false, {}},
      {UrlAnswer("success", "file:///etc/passwd", "client", "c", ""), false, {}},
      {UrlAnswer("success", "javascript:alert(1)", "", "c", ""), false, {}},
      {UrlAnswer("success", "ftp://files.example/a", "", "c", ""), false, {}},
      {UrlAnswer("success", "../../x", "", "c", ""), false, {}},
      {UrlAnswer("success", "http:///x", "", "c", ""), false, {}},
      {UrlAnswer("success", "https://", "", "c", ""), false, {}},
      {UrlAnswer("success", "", "", "c", ""), false, {}},
      {UrlAnswer("failure", "https://files.example", "", "c", ""), false, {}},
      {"not xml <", false, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.success, lookups.GetURLResponseFromKestrun(c.payload)) << c.payload;
    // Compared for refused rows too: an empty list proves that nothing was opened before the
    // handler returned false.
    EXPECT_EQ(c.calls, services.take()) << c.payload;
  }
}

TEST_F(EngineLookupsTest, TheJumpCarriesTheProxyCredentialsAndNoLogLineShowsThem) {
  FakeHost::Get().Reset();
  // Set before the lookup, so that the lines it logs are captured.
  AppletLog::SetLogFunction(&FakeHost::Log);
  services.hasProxy = true;
  services.proxy = {"proxy-user", "s3cret-pass"};
  EXPECT_TRUE(
      lookups.GetURLResponseFromKestrun(UrlAnswer("success", "https://id.example/r", "client", "c", "s")));
  EXPECT_EQ(Strings{"jump client https://id.example/r s code proxy-user s3cret-pass []"}, services.take());
  // The log function is set for the whole process, so it is taken off again before the test ends.
  // The checks above use EXPECT because a failing ASSERT would return early and leave it in place
  // for later tests.
  AppletLog::SetLogFunction(nullptr);
  const auto logs = FakeHost::Get().Logs();
  // Without this, a lookup that logged nothing would pass the loop below with no line examined.
  EXPECT_FALSE(logs.empty());
  for (const FakeHost::LogLine& line : logs) {
    EXPECT_EQ(std::string::npos, line.formatted.find("s3cret-pass")) << line.formatted;
    EXPECT_EQ(std::string::npos, line.formatted.find("proxy-user")) << line.formatted;
  }
}

// An error item opens locally when isfilelocal is exactly "true" and forceOpenWeb is not "true";
// "TRUE" therefore leads to the storage page. Invalid XML makes the path and menu handlers return
// false, while ErrorItemClicked falls back to the storage page and returns true.
TEST_F(EngineLookupsTest, PathsMenuSelectionsAndErrorItemsOpenFoldersOrAskTheEngine) {
  struct {
    // A pointer to member lets one table run handlers that share this signature.
    bool (EngineLookups::*handler)(const std::string&);
    std::string payload;
    bool success;
    Strings calls;
  } cases[] = {
      {&EngineLookups::GetPathResponseFromKestrun,
       "<message><status>success</status><cloudid>c</cloudid><path>/docs/a.txt</path></message>",
       true,
       {"openPath c /docs/a.txt"}},
      // Not found by the engine: the sync folder itself.
      {&EngineLookups::GetPathResponseFromKestrun,
       "<message><status>failure</status><cloudid>c</cloudid><path>/docs/a.txt</path></message>",
       true,
       {"openFolder c", "event VOVC_FILES_OPEN_FOLDER"}},
      {&EngineLookups::GetPathResponseFromKestrun, "not xml <", false, {}},
      {&EngineLookups::MenuSelectedFromKestrun,
       "<message><cloudid>c</cloudid><path>/d</path><action>share</action></message>",
       true,
       {"getURL c share /d"}},
      {&EngineLookups::MenuSelectedFromKestrun, "not xml <", false, {}},
      {&EngineLookups::ErrorItemClicked,
       "<errors><error path=\"/d/f\" isfilelocal=\"true\" cloudId=\"c\"/></errors>",
       true,
       {"openPath c /d/f"}},
      // The active cloud's sync folder.
      {&EngineLookups::ErrorItemClicked,
       "<error isfilelocal=\"true\" forceOpenWeb=\"false\"/>",
       true,
       {"openFolder active", "event VOVC_FILES_OPEN_FOLDER"}},
      {&EngineLookups::ErrorItemClicked,
       "<error path=\"/d/f\" isfilelocal=\"true\" forceOpenWeb=\"true\"/>",
       true,
       {"manageStorage"}},
      {&EngineLookups::ErrorItemClicked,
       "<error path=\"/d/f\" isfilelocal=\"TRUE\"/>",
       true,
       {"manageStorage"}},
      {&EngineLookups::ErrorItemClicked, "not xml <", true, {"manageStorage"}},
  };
  for (const auto& c : cases) {
    // The inner parentheses are required: a call binds tighter than ".*".
    EXPECT_EQ(c.success, (lookups.*c.handler)(c.payload)) << c.payload;
    EXPECT_EQ(c.calls, services.take()) << c.payload;
  }

  // These calls take no payload and are compared as one sequence. The web site and the archive are
  // both asked for at the root path "/", but an event follows the web site alone; help goes
  // through launchQAUJumpUrl, not the browser call.
  lookups.openOVWebSite("c", "view");
  lookups.openViewArchieveLink("c");
  lookups.GetHelpClicked();
  EXPECT_EQ((Strings{"getURL c view /", "event VOVC_FILES_LAUNCH_WEBSITE", "getURL c viewarchive /",
                     "launch https://support.example/help"}),
            services.take());
}

// The rows are steps on one object, so their order matters. An answer without an observerid
// element, or one that is not XML, keeps "obs-1", whereas an empty element replaces it with "".
TEST_F(EngineLookupsTest, TheObserverIdIsKeptFromItsAnswerAndDestroyedWithIt) {
  struct {
    std::string payload;
    std::string kept;
  } cases[] = {
      {"<message><observerid>obs-1</observerid></message>", "obs-1"},
      {"<message><status>success</status></message>", "obs-1"},
      {"not xml <", "obs-1"},
      {"<message><observerid></observerid></message>", ""},
      {"<message><observerid>obs-2</observerid></message>", "obs-2"},
  };
  for (const auto& c : cases) {
    // True in each row, invalid XML included: the result does not tell whether an id was taken.
    EXPECT_TRUE(lookups.ObserverCreateResponseFromKestrun(c.payload));
    EXPECT_EQ(c.kept, lookups.observerId()) << c.payload;
  }
  EXPECT_TRUE(lookups.unRegisteringObserversFromKestrun());
  const Strings calls = services.take();
  // ASSERT, because calls[0] is read next and must exist.
  ASSERT_EQ(1u, calls.size());
  const std::string prefix = "engine sync.in.request.observer.destroy ";
  // With start position 0, rfind can match at the very beginning only, which makes this a prefix
  // test.
  ASSERT_EQ(0u, calls[0].rfind(prefix, 0));
  const std::string request = calls[0].substr(prefix.size());
  // The request id's length is checked, not its value.
  EXPECT_EQ(36u, XmlQuery(request, "/message/requestid").size());
  EXPECT_EQ("obs-2", XmlQuery(request, "/message/observerid"));
  EXPECT_EQ("sync.in.request.observer.destroy", XmlQuery(request, "/message/type"));
}

// Through a processor with a real sync folder: the desktop opener is handed
// only folders that resolve inside the cloud's sync folder, and no URL that
// is not a web address.
class EngineLookupsOpenTest : public PreferencesTest {
 protected:
  // The targets handed to the desktop opener.
  Strings opened() {
    Strings targets;
    for (const platform::SpawnRequest& request : spawn_test::SpawnRecorder::Requests()) {
      // The target is the last argument of a spawn; back() needs a request with at least one
      // argument.
      targets.push_back(request.arguments.back());
    }
    spawn_test::SpawnRecorder::Requests().clear();
    return targets;
  }

  tessaly::testing::FakeClock clock;
  // Declared after `clock`, so it is destroyed first and does not outlive the clock it refers to.
  tessaly::testing::ScopedClock useClock{clock};
  spawn_test::SpawnRecorder spawns;
};

TEST_F(EngineLookupsOpenTest, PathsAndAddressesThatLeaveTheSyncFolderOrTheWebAreRefused) {
  namespace fs = std::filesystem;
  const std::string folder = home.path() + "/Orvane Files";
  // Recorded first: the store moves a folder aside that already stands there.
  AddCloud("cloud-a", "A", folder, "on");
  fs::create_directories(folder + "/docs");
  // A real folder beside the sync folder, so "../secret" is refused for where it lies and not
  // because it is missing.
  fs::create_directories(home.path() + "/secret");
  { std::ofstream(folder + "/docs/a.txt") << "a"; }
  // By its text, "link/x" lies inside the sync folder; it leaves it only once the link is
  // resolved. A check on the path's text alone would let these rows through.
  fs::create_directory_symlink(home.path() + "/secret", folder + "/link");
  const auto url = [](const std::string& path) { return platform::FileUrlForPath(path); };

  const auto pathAnswer = [](const std::string& path) {
    return "<message><status>success</status><cloudid>cloud-a</cloudid><path>" + path + "</path></message>";
  };
  // There is no targetclientid here, so an accepted address takes the browser route. In the last
  // row it reaches the opener with query parameters added: "/a" becomes "/a?mv=product&mv2=vovc".
  const auto urlAnswer = [](const std::string& address) {
    return "<message><status>success</status><url>" + address + "</url><cloudid>cloud-a</cloudid></message>";
  };
  struct {
    // The name the message is delivered under, so the processor's routing to the handler is
    // exercised as well.
    const char* message;
    std::string payload;
    Strings opened;
  } cases[] = {
      // The file's folder opens; the file itself is never handed over.
      {"sync.out.response.job.getpath", pathAnswer("/docs/a.txt"), {url(folder + "/docs")}},
      {"sync.out.response.job.getpath", pathAnswer("../../x"), {}},
      {"sync.out.response.job.getpath", pathAnswer("link"), {}},
      {"sync.out.response.job.getpath", pathAnswer("link/x"), {}},
      // Read as a name inside the sync folder: only the sync folder opens.
      {"sync.out.response.job.getpath", pathAnswer("file:///"), {url(folder)}},
      {"ErrorItemClicked", "<error path=\"../secret\" isfilelocal=\"true\" cloudId=\"cloud-a\"/>", {}},
      {"sync.out.response.job.geturl", urlAnswer("file:///"), {}},
      {"sync.out.response.job.geturl", urlAnswer("file://" + folder), {}},
      {"sync.out.response.job.geturl",
       urlAnswer("https://files.example/a"),
       {"https://files.example/a?mv=product&mv2=vovc"}},
  };
  for (const auto& c : cases) {
    deliverMessage(c.message, c.payload);
    EXPECT_EQ(c.opened, opened()) << c.message << " " << c.payload;
  }
}

}  // namespace
