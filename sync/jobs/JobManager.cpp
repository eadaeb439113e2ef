// The common procedure of every job request, the wait for the engine's
// authentication, and the requests built by that procedure alone.
#include "sync/jobs/JobManager.h"

#include <chrono>

#include "platform/clock.h"
#include "sync/jobs/JobManagerLog.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::XMLParser2;

namespace {

// The longest wait for the engine's authentication: this many sleeps of one
// second each.
constexpr int kAuthWaitSleeps = 10;
constexpr std::chrono::seconds kAuthWaitStep(1);

}  // namespace

JobManager::JobManager(JobManagerServices& services) : services(services) {}

void JobManager::init(const VantrelUserProfileData& profile) {
  std::lock_guard<std::mutex> guard(profileMutex);
  userProfile = profile;
}

std::string JobManager::currentUserId() const {
  std::lock_guard<std::mutex> guard(profileMutex);
  return userProfile.userId;
}

void JobManager::createXMLForJob(XMLParser2& document, void* root, const std::string& cloudId,
                                 const std::string& requestId) {
  document.addChildToNode("userid", currentUserId(), root);
  document.addChildToNode("cloudid", cloudId, root);
  document.addChildToNode("requestid", requestId, root);
  document.addChildToNode("job", jobType, root);
}

void JobManager::checkAndWaitForSignedInStateReceivedFromKestrun() {
  platform::Clock& clock = platform::CurrentClock();
  for (int sleeps = 0; !services.isEngineAuthGranted() && sleeps < kAuthWaitSleeps; ++sleeps) {
    clock.sleepFor(kAuthWaitStep);
  }
}

void* JobManager::startRequest(XMLParser2& document, const std::string& cloudId, const std::string& requestId,
                               const std::string& type) {
  void* root = nullptr;
  // A fixed literal: it always parses.
  document.initWithXMLString("<message/>");
  document.getRootNode(root);
  createXMLForJob(document, root, cloudId, requestId);
  document.addChildToNode("type", type, root);
  return root;
}

void JobManager::sendRequest(XMLParser2& document, const std::string& type, int32_t logLevel,
                             const char* logFormat, const std::string& logValue) {
  // Serialised before the wait, so the request carries the values of the
  // moment it was made.
  std::string xml;
  document.getXMLString(xml);
  checkAndWaitForSignedInStateReceivedFromKestrun();
  JobManagerLog::Write(logLevel, logFormat, logValue.c_str(), xml.c_str());
  services.sendMessageToKestrun(type, xml);
}

bool JobManager::sendPlainRequest(const char* type, int32_t logLevel, const char* logFormat,
                                  const std::string& cloudId, const std::string& requestId) {
  XMLParser2 document;
  startRequest(document, cloudId, requestId, type);
  sendRequest(document, type, logLevel, logFormat, cloudId);
  return true;
}

bool JobManager::destroyJob(const std::string& cloudId, const std::string& requestId) {
  return sendPlainRequest("sync.in.request.job.destroy", AppletLog::kDetail,
                          "xml to kestrun for destroying job for cloudId : %s  is : %s", cloudId, requestId);
}

bool JobManager::enableJob(const std::string& cloudId, const std::string& requestId) {
  return sendPlainRequest("sync.in.request.job.enable", AppletLog::kDetail,
                          "xml to kestrun for enabling job for cloudId : %s  is : %s", cloudId, requestId);
}

bool JobManager::disableJob(const std::string& cloudId, const std::string& requestId) {
  return sendPlainRequest("sync.in.request.job.disable", AppletLog::kDetail,
                          "xml to kestrun for disabling job for cloudId : %s  is : %s", cloudId, requestId);
}

bool JobManager::getMetaDataForJob(const std::string& cloudId, const std::string& requestId) {
  return sendPlainRequest("sync.in.request.job.getmetadata", AppletLog::kDetail,
                          "xml to kestrun for getting metadata for job for cloudId : %s  is : %s", cloudId,
                          requestId);
}

bool JobManager::getQuotaForJob(const std::string& cloudId, const std::string& requestId) {
  // Logged with the message name rather than the cloud id.
  const std::string type = "sync.in.request.job.getquota";
  XMLParser2 document;
  startRequest(document, cloudId, requestId, type);
  sendRequest(document, type, AppletLog::kInfo, "Sending %s to Kestrun: %s", type);
  return true;
}

bool JobManager::getStatusForJob(const std::string& cloudId, const std::string& requestId) {
  return sendPlainRequest("sync.in.request.job.getstatus", AppletLog::kDetail,
                          "xml to kestrun for getting status for job for cloudId : %s  is : %s", cloudId,
                          requestId);
}

bool JobManager::restartJob(const std::string& cloudId, const std::string& requestId,
                            const std::string& action) {
  std::string location;
  if (!services.getOVFFolderLocation(cloudId, location)) {
    return false;
  }
  const std::string type = "sync.in.request.job.restart";
  XMLParser2 document;
  void* root = startRequest(document, cloudId, requestId, type);
  document.addChildToNode("action", action, root);
  sendRequest(document, type, AppletLog::kDetail,
              "xml to kestrun for restarting job for cloudId : %s  is : %s", cloudId);
  return true;
}

bool JobManager::getURLForJob(const std::string& cloudId, const std::string& requestId,
                              const std::string& action, const std::string& path) {
  const std::string type = "sync.in.request.job.geturl";
  XMLParser2 document;
  void* root = startRequest(document, cloudId, requestId, type);
  document.addChildToNode("action", action, root);
  if (action != "viewarchive") {
    document.addChildToNode("path", path, root);
  }
  sendRequest(document, type, AppletLog::kDetail,
              "xml to kestrun for getting url for job for cloudId : %s  is : %s", cloudId);
  return true;
}

bool JobManager::getPathForJob(const std::string& cloudId, const std::string& requestId,
                               const std::string& url) {
  const std::string type = "sync.in.request.job.getpath";
  std::string encoded = url;
  StringUtils::GetURLEncodedString(encoded);
  XMLParser2 document;
  void* root = startRequest(document, cloudId, requestId, type);
  document.addChildToNode("url", encoded, root);
  sendRequest(document, type, AppletLog::kDetail,
              "xml to kestrun for getting path requested by homePanel for job for cloudId : %s  is : %s",
              cloudId);
  return true;
}
