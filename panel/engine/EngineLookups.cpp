#include "panel/engine/EngineLookups.h"

#include <mutex>

#include "applet/runtime/AppletLog.h"
#include "panel/core/WebAddress.h"
#include "panel/core/XmlText.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

namespace {

inline constexpr AppletLog::Component kLog{"OstrelUIKestrunMessageProcessor"};

// The cloud id of the public cloud, whose jumps always ask for its own scope.
constexpr char kPublicCloudId[] = "00000000-0000-0000-0000-000000000000";
constexpr char kPublicCloudScope[] =
    "openid,orvane,read_organizations,additional_info.screen_name,additional_info.secondary_email";

using PanelXml::TextOf;

}  // namespace

std::string EngineLookups::observerId() {
  std::lock_guard<std::mutex> guard(observerMutex);
  return observer;
}

void EngineLookups::forgetObserverId() { setObserverId(""); }

void EngineLookups::setObserverId(const std::string& id) {
  std::lock_guard<std::mutex> guard(observerMutex);
  observer = id;
}

bool EngineLookups::openOVFolder(const std::string& cloudId, const std::string& path) {
  kLog.detail("Recieved openOVFolder request for cloudId : %s", cloudId.c_str());
  if (!path.empty()) {
    services.openAPathInOVF(cloudId, path);
  } else {
    services.openOVFFolder(cloudId);
    services.sendAnalyticsEvent("VOVC_FILES_OPEN_FOLDER");
  }
  return true;
}

bool EngineLookups::openOVWebSite(const std::string& cloudId, const std::string& action) {
  services.getURLForJob(cloudId, action, "/");
  if (action == "view") services.sendAnalyticsEvent("VOVC_FILES_LAUNCH_WEBSITE");
  return true;
}

bool EngineLookups::openViewArchieveLink(const std::string& cloudId) {
  return openOVWebSite(cloudId, "viewarchive");
}

bool EngineLookups::GetURLResponseFromKestrun(const std::string& xmlData) {
  kLog.detail("Recieved getURL response from Kestrun: %s", xmlData.c_str());
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return false;
  if (TextOf(document, "//message/status") != "success") return false;
  const std::string url = TextOf(document, "//message/url");
  const std::string targetClientId = TextOf(document, "//message/targetclientid");
  const std::string cloudId = TextOf(document, "//message/cloudid");
  const std::string targetScope = TextOf(document, "//message/targetscope");

  // The browser (or the identity service's redirect) is handed only a web
  // address: a "file:" or other URL from the engine would open a local file
  // or start another program.
  if (!PanelLinks::IsWebAddress(url)) {
    kLog.warning("Refusing to open an address from Kestrun that is not http or https for cloudId : %s",
                 cloudId.c_str());
    return false;
  }
  if (targetClientId.empty()) {
    services.openURL(url);
    return true;
  }

  QAUJumpUrlData jump;
  ProxyCredentials credentials;
  if (services.getProxyCredentials(credentials)) {
    jump.proxyUserName = credentials.user;
    jump.proxyPassword = credentials.password;
  }
  jump.clientId = targetClientId;
  jump.redirectURI = url;
  jump.responseType = "code";
  if (cloudId == kPublicCloudId) {
    jump.scope = kPublicCloudScope;
  } else {
    jump.scope = targetScope.empty() ? services.jumpTargetScope(cloudId) : targetScope;
  }
  services.openQAUJumpUrl(jump);
  return true;
}

bool EngineLookups::GetPathResponseFromKestrun(const std::string& xmlData) {
  kLog.detail("Recieved GetPathResponse from Kestrun: %s", xmlData.c_str());
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return false;
  const std::string cloudId = TextOf(document, "//message/cloudid");
  const std::string path = TextOf(document, "//message/path");
  // The path is opened only inside the cloud's sync folder (openAPathInOVF).
  openOVFolder(cloudId, TextOf(document, "//message/status") == "success" ? path : std::string());
  return true;
}

bool EngineLookups::MenuSelectedFromKestrun(const std::string& xmlData) {
  kLog.detail("Recieved MenuSelectedFromKestrun from Kestrun: %s", xmlData.c_str());
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return false;
  services.getURLForJob(TextOf(document, "//message/cloudid"), TextOf(document, "//message/action"),
                        TextOf(document, "//message/path"));
  return true;
}

bool EngineLookups::ObserverCreateResponseFromKestrun(const std::string& xmlData) {
  kLog.info("ObserverCreateResponseFromKestrun....%s", xmlData.c_str());
  YarrowUtils::XMLParser2 document;
  std::string observerId;
  if (document.initWithXMLString(xmlData) &&
      document.stringValueForXQuery("/message/observerid", observerId)) {
    setObserverId(observerId);
  }
  return true;
}

bool EngineLookups::ErrorItemClicked(const std::string& xmlData) {
  YarrowUtils::XMLParser2 document;
  std::string path, isFileLocal, forceOpenWeb, cloudId;
  if (document.initWithXMLString(xmlData)) {
    if (void* error = document.getNodeForXQuery("//error")) {
      path = TextOf(document, "@path", error);
      isFileLocal = TextOf(document, "@isfilelocal", error);
      forceOpenWeb = TextOf(document, "@forceOpenWeb", error);
      cloudId = TextOf(document, "@cloudId", error);
    }
  }
  if (cloudId.empty()) cloudId = services.activeCloudId();
  if (isFileLocal != "true" || forceOpenWeb == "true") {
    services.openManageStorageLink();
  } else {
    // The path comes from the UI: it opens only inside the sync folder.
    openOVFolder(cloudId, path);
  }
  return true;
}

bool EngineLookups::GetHelpClicked() {
  services.launchQAUJumpUrl(services.customerSupportLink());
  return true;
}

bool EngineLookups::unRegisteringObserversFromKestrun() {
  std::string requestId;
  StringUtils::GUIDString(requestId);
  YarrowUtils::XmlPayload request("<message/>");
  request.child("requestid", requestId)
      .child("observerid", observerId())
      .child("type", "sync.in.request.observer.destroy");
  services.sendMessageToKestrun("sync.in.request.observer.destroy", request.text());
  return true;
}
