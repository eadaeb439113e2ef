// The engine's authentication answers, the post-sign-in step that waits for
// the container's "SignInComplete", and the notification service's
// migration notice.
#include <json/value.h>

#include <mutex>
#include <set>
#include <string>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/notifications/WQMRequestHelper.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/core/XmlText.h"
#include "panel/signin/SignInLog.h"
#include "tessaly/applet.h"
#include "utils/json/JsonReader.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr char kFilesDomain[] = "com.vantrel.vov.files";
constexpr char kBucketIdRequest[] = "sync.in.request.app.getbucketid";
constexpr char kMigrationNamespace[] = "vovc.tessaly.BL.Notifications.Migration";

const AppletMessageOutput kSuccess = AppletMessageOutput::Constant("Success");
const AppletMessageOutput kFailure = AppletMessageOutput::Constant("Failure");
AppletMessageOutput Reply(bool success) { return success ? kSuccess : kFailure; }

using PanelXml::TextOf;

}  // namespace

// ---- Engine authentication ----------------------------------------------------

AppletMessageOutput TessalyBLMessageProcessor::AuthStatusBroadcastFromKestrun(const std::string& xmlData) {
  const bool decoupling = signInFlags.engineDecoupling;
  PanelLog::kContainer.info("In AuthStatusBroadcastFromKestrun KestDecoupling:%s",
                            decoupling ? "Enabled" : "Disabled");
  if (!decoupling) {
    return Reply(true);
  }
  initializeSyncOperations();
  PanelLog::kContainer.info("Recieved %s from Kestrun: %s", "sync.out.broadcast.auth.status",
                            xmlData.c_str());
  return handleAuthStatus(xmlData);
}

AppletMessageOutput TessalyBLMessageProcessor::AuthGetStatusResponseFromKestrun(const std::string& xmlData) {
  PanelLog::kContainer.info("Recieved %s from Kestrun: %s", "sync.out.response.auth.getstatus",
                            xmlData.c_str());
  return handleAuthStatus(xmlData);
}

AppletMessageOutput TessalyBLMessageProcessor::handleAuthStatus(const std::string& xmlData) {
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    return Reply(false);
  }
  std::string state;
  if (!document.stringValueForXQuery("//message/authstate", state)) {
    return Reply(true);
  }
  if (state == "granted") {
    if (!handleAuthStatusGranted(xmlData)) {
      SignInLog::kEngineError.error("ERROR: Could not handle auth status 'granted'");
    }
  } else if (isTessalyEnabledinUserContext()) {
    signInFlags.engineAuthGranted = false;
    SignInLog::kEngineError.error("User auth status:%s, disabling syncing.", state.c_str());
  } else {
    PanelLog::kContainer.info("Tessaly should be disabled, hence completing sign-in without bucketid");
    postProcessAfterSignIn();
  }
  return Reply(true);
}

bool TessalyBLMessageProcessor::handleAuthStatusGranted(const std::string& xmlData) {
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    return false;
  }
  sendGetBucketIdRequestToKestrun(TextOf(document, "//message/userid"));
  return true;
}

bool TessalyBLMessageProcessor::sendGetBucketIdRequestToKestrun(const std::string& userId) {
  YarrowUtils::XmlPayload request("<message/>");
  const std::string text = request.child("userid", userId)
                               .child("type", kBucketIdRequest)
                               .child("requestid", appletInstanceID)
                               .text();
  PanelLog::kContainer.info("Sending %s to Kestrun: %s", kBucketIdRequest, text.c_str());
  if (const CmdCntrClient* client = getCmdCntrClient()) {
    client->sendMessageToKestrun(kBucketIdRequest, text);
  }
  return true;
}

AppletMessageOutput TessalyBLMessageProcessor::AppGetBucketIdResponseFromKestrun(const std::string& xmlData) {
  constexpr char kName[] = "sync.out.response.app.getbucketid";
  PanelLog::kContainer.info("Recieved %s from Kestrun: %s", kName, xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    SignInLog::kEngineError.error("Invalid XML response receiced for %s", kName);
    sendFileSyncIngestEvent("error", "kestrun_error_invalid_response", kName);
    return Reply(false);
  }
  if (!processAuthResponse(document)) {
    SignInLog::kEngineError.error("bucketId not received for sync.in.request.app.getbucketid");
    sendFileSyncIngestEvent("error", "kestrun_error_bucketid_not_found", "");
    return Reply(false);
  }
  PanelLog::kContainer.info("Received bucketid: %s from kestrun", getBucketId().c_str());
  return Reply(true);
}

AppletMessageOutput TessalyBLMessageProcessor::AuthGrantResponseFromKestrun(const std::string& xmlData) {
  PanelLog::kContainer.info("Recieved sync.out.response.auth.grant from Kestrun: %s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    SignInLog::kEngineError.error("Invalid XML response received for sync.out.response.auth.grant");
    sendFileSyncIngestEvent("error", "kestrun_error_invalid_response", "sync.out.response.auth.grant");
    return Reply(false);
  }
  return Reply(processAuthResponse(document));
}

bool TessalyBLMessageProcessor::processAuthResponse(XMLParser2& document) {
  if (TextOf(document, "//message/status") == "success") {
    signInFlags.engineAuthGranted = true;
    resumeJobsFailedDueToAuthError();
  }
  std::string bucketId;
  if (document.stringValueForXQuery("//message/bucketid", bucketId)) {
    if (signInFlags.engineDecoupling && bucketId.empty()) {
      return false;
    }
    signInFlow.setBucketId(bucketId);
  }
  postProcessAfterSignIn();
  return true;
}

void TessalyBLMessageProcessor::resumeJobsFailedDueToAuthError() {
  const std::set<std::string> clouds = jobLifecycle.enableFailures("unauthorized");
  if (clouds.empty()) {
    return;
  }
  SignInLog::kTessaly.detail(
      "Got the response from kestrun that auth has been updated and should try to enable the jobs which were "
      "disabled due to auth failures");
  for (const std::string& cloudId : clouds) {
    enableSync(false, "Files", cloudId, false);
  }
}

AppletMessageOutput TessalyBLMessageProcessor::AuthInvalidateResponseFromKestrun(const std::string& xmlData) {
  PanelLog::kContainer.detail("Recieved AuthInvalidateResponseFromKestrun from Kestrun: %s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    return Reply(false);
  }
  if (TextOf(document, "//message/status") == "success") {
    signInFlags.engineAuthGranted = false;
  }
  return Reply(true);
}

AppletMessageOutput TessalyBLMessageProcessor::PingResponseFromKestrun(const std::string& xmlData) {
  if (!signInFlags.signInTasksDone) {
    return Reply(true);
  }
  PanelLog::kContainer.detail("Recieved PingResponseFromKestrun from Kestrun: %s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    return Reply(false);
  }
  if (TextOf(document, "//message/status") == "success") {
    const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
    if (displayData.cloudDisplayMap.contains(activeCloudId) &&
        displayData.cloudDisplayMap.get(activeCloudId).viewState == OL_STATE_SYNCING) {
      refreshAllInfoFromKestrun(false, "");
    }
  }
  return Reply(true);
}

// ---- The post-sign-in step and "SignInComplete" ----------------------------------

bool TessalyBLMessageProcessor::postProcessAfterSignIn() {
  signInFlow.postSignIn(maxTimeToWaitForSignInComplete);
  return true;
}

AppletMessageOutput TessalyBLMessageProcessor::SignInComplete(const std::string& /*xmlData*/) {
  SignInLog::kTessaly.info("Inside SignInComplete");
  signInFlags.panelUIHidden = isPanelUIHidden();
  signInFlow.signInCompleted();
  SignInLog::kTessaly.info("Registering observers with WQM");
  registerObserversWithWQM();
  return Reply(true);
}

void TessalyBLMessageProcessor::registerObserversWithWQM() {
  std::string request;
  WQMRequestHelper helper;
  if (!helper.createRegisterUnregisterObserversRequest(
          request, {{"com.vantrel.qz.v1", "vxl.migration.status"}}, kMigrationNamespace)) {
    return;
  }
  sendAsyncMessageToApplet(PeerApplets::kNotificationService, PeerApplets::kNotificationServiceVersion,
                           "RegisterObservers", request);
}

// ---- The notification service's migration notice ---------------------------------

AppletMessageOutput TessalyBLMessageProcessor::QZNotificationResponseFromWQM(const std::string& xmlData) {
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    return Reply(false);
  }
  Json::Value value;
  if (!YarrowUtils::JsonReader::Parse(TextOf(document, "//data/notifications/notification/payload"), value)) {
    return Reply(false);
  }
  const Json::Value* status = YarrowUtils::JsonReader::FindMember(value, "status");
  if (status != nullptr && status->isString() && status->asString() == "COMPLETED") {
    setPreference(kFilesDomain, "QZMigrationStatus", "true", false, true);
  }
  return Reply(true);
}
