// The engine's status notifications and getstatus answers: the newest
// unprocessed status per cloud, drained by one caller at a time, each turned
// into the cloud's KestrunState and view.
#include <cstdint>
#include <string>

#include "applet/runtime/AppletLog.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::XMLParser2;

namespace {

inline constexpr AppletLog::Component kKestrunLog{"OstrelUIKestrunMessageProcessor"};

// The text `query` selects in `document`; "" without a match.
std::string TextOf(XMLParser2& document, const char* query) {
  std::string value;
  document.stringValueForXQuery(query, value);
  return value;
}

}  // namespace

AppletMessageOutput TessalyBLMessageProcessor::SyncStatusFromKestrun(const std::string& xmlData) {
  kKestrunLog.detail("Recieved sync status from Kestrun: %s", xmlData.c_str());
  // The sign-in this status arrives in, taken before the panel is asked
  // whether it is operational (which waits for the container).
  const uint64_t generation = currentSignInGeneration();
  if (!isPanelOperational()) {
    kKestrunLog.warning(
        "Ignoring sync status message recieved when user is not signed in or kestrunlaunch or panel frozen "
        "not "
        "recieved");
    return AppletMessageOutput::Constant("Success");
  }
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    kKestrunLog.warning("Ignoring invalid xml from kestrun for SyncStatusFromKestrun: %s", xmlData.c_str());
    return AppletMessageOutput::Constant("Failure");
  }
  // A status that names no cloud is the active cloud's, which is the one its
  // view acts on; without an active cloud it has nobody to show it to.
  std::string cloudId = TextOf(document, "//message/cloudid");
  if (cloudId.empty()) {
    cloudId = ovePrivate.getActiveCloudId(false);
    if (cloudId.empty()) {
      kKestrunLog.warning("Ignoring sync status without cloudid while no cloud is active: %s",
                          xmlData.c_str());
      return AppletMessageOutput::Constant("Success");
    }
  }
  // A cloud the panel does not list has no view to show it in, and keeps no
  // records.
  if (!isKnownCloud(cloudId)) {
    kKestrunLog.warning("Ignoring sync status for cloudId : %s, which is not listed", cloudId.c_str());
    return AppletMessageOutput::Constant("Success");
  }

  {
    YarrowUtils::AutoAcquireCriticalSection guard(engineStatus.kestrunStatusLock);
    if (generation < engineStatus.signInGeneration) {
      kKestrunLog.warning("Ignoring sync status of a sign-in that has ended: %s", xmlData.c_str());
      return AppletMessageOutput::Constant("Success");
    }
    if (generation > engineStatus.signInGeneration) {
      // What the queue holds belongs to a sign-in that has ended.
      engineStatus.pendingStatusQueue.clear();
      engineStatus.pendingStatusMap.clear();
      engineStatus.signInGeneration = generation;
    }
    auto pending = engineStatus.pendingStatusMap.find(cloudId);
    if (pending != engineStatus.pendingStatusMap.end() && !pending->second.empty()) {
      // Already queued: only its newest status is processed.
      pending->second = xmlData;
      return AppletMessageOutput::Constant("Success");
    }
    engineStatus.pendingStatusQueue.push_back(cloudId);
    engineStatus.pendingStatusMap[cloudId] = xmlData;
    if (engineStatus.statusQueueBusy) return AppletMessageOutput::Constant("Success");
    engineStatus.statusQueueBusy = true;
  }

  // This caller drains the queue until it finds it empty, and releases the
  // flag in the critical section that finds it so; should the processing of
  // a status throw, the guard releases it on the way out.
  struct DrainerRelease {
    EngineStatusQueue& queue;
    bool released = false;
    ~DrainerRelease() {
      if (released) return;
      YarrowUtils::AutoAcquireCriticalSection guard(queue.kestrunStatusLock);
      queue.statusQueueBusy = false;
    }
  } drainer{engineStatus};
  for (;;) {
    std::string queuedCloud;
    std::string text;
    uint64_t queuedGeneration = 0;
    {
      YarrowUtils::AutoAcquireCriticalSection guard(engineStatus.kestrunStatusLock);
      if (engineStatus.pendingStatusQueue.empty()) {
        engineStatus.statusQueueBusy = false;
        drainer.released = true;
        return AppletMessageOutput::Constant("Success");
      }
      queuedCloud = engineStatus.pendingStatusQueue.front();
      engineStatus.pendingStatusQueue.pop_front();
      auto entry = engineStatus.pendingStatusMap.find(queuedCloud);
      if (entry != engineStatus.pendingStatusMap.end()) {
        text = std::move(entry->second);
        engineStatus.pendingStatusMap.erase(entry);
      }
      queuedGeneration = engineStatus.signInGeneration;
    }
    if (queuedGeneration != currentSignInGeneration()) {
      kKestrunLog.warning("Dropping sync status of cloud %s: its sign-in has ended", queuedCloud.c_str());
      continue;
    }

    XMLParser2 status;
    if (!status.initWithXMLString(text)) {
      kKestrunLog.warning("Invalid XML recieved in sync status from Kestrun: %s", text.c_str());
      continue;
    }
    kKestrunLog.detail("Processing '%s' syncstatus in sync status from Kestrun.", text.c_str());
    const std::string statusWord = TextOf(status, "//message/status");
    kKestrunLog.detail("Recieved '%s' status in sync status from Kestrun.", statusWord.c_str());
    const std::string majorText = TextOf(status, "//message/majorstate");
    const std::string minorText = TextOf(status, "//message/minorstate");
    MajorState major;
    MinorState minor;
    if (majorText.empty() || minorText.empty()) {
      major = displayData.majorState("error");
      minor = displayData.minorState(statusWord);
    } else {
      kKestrunLog.info("Recieved '%s' majorState in sync status from Kestrun.", majorText.c_str());
      kKestrunLog.info("Recieved '%s' minorstate in sync status from Kestrun.", minorText.c_str());
      major = displayData.majorState(majorText);
      minor = displayData.minorState(minorText);
    }
    handleStatusesFromKestrun(queuedCloud, major, minor, text);
  }
}

AppletMessageOutput TessalyBLMessageProcessor::SyncStatusResponseFromKestrun(const std::string& xmlData) {
  kKestrunLog.detail(
      "Recieved syncstatusResponse from Kestrun - handled separately only for idle-item_errors and "
      "stopped-connectivity: %s",
      xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    kKestrunLog.warning("Ignoring invalid xml from kestrun for SyncStatusResponseFromKestrun: %s",
                        xmlData.c_str());
    return AppletMessageOutput::Constant("Failure");
  }
  const std::string majorText = TextOf(document, "//message/majorstate");
  const std::string minorText = TextOf(document, "//message/minorstate");
  // After the UI quit, answers that report the engine offline may still
  // raise the no-network scrim; every other answer is processed silently.
  if (!(viewState.offlineNoticeOnGetStatus() && majorText == "stopped" && minorText == "connectivity")) {
    viewState.setOfflineNoticeOnGetStatus(false);
    void* root = nullptr;
    if (document.getRootNode(root)) document.addChildToNode("doNotNotify", "true", root);
  }
  std::string text;
  document.getXMLString(text);
  SyncStatusFromKestrun(text);
  return AppletMessageOutput::Constant("Success");
}

void TessalyBLMessageProcessor::handleStatusesFromKestrun(const std::string& cloudId, MajorState major,
                                                          MinorState minor, const std::string& statusXml) {
  if (!syncStateHandlers.syncStateHandlerForCloudId(cloudId, major, minor)) return;
  const std::string preference = preferencesData.syncPreference(cloudId);
  const KestrunState state = displayData.cloudDisplayMap.get(cloudId).kestrunState;
  displayData.setKestrunState(cloudId, state, preference == "on", preference);
  updateViewState(cloudId, displayData.cloudDisplayMap.get(cloudId).kestrunState, statusXml);
}

void TessalyBLMessageProcessor::emptyStatusQueue() {
  const uint64_t generation = currentSignInGeneration();
  YarrowUtils::AutoAcquireCriticalSection guard(engineStatus.kestrunStatusLock);
  engineStatus.pendingStatusQueue.clear();
  engineStatus.pendingStatusMap.clear();
  // Generations only grow: a reset that read an older one does not take the
  // queue back to it.
  if (generation > engineStatus.signInGeneration) engineStatus.signInGeneration = generation;
}

bool TessalyBLMessageProcessor::getSyncStatus(const std::string& cloudId) {
  jobManager.getStatusForJob(cloudId, appletInstanceID);
  return true;
}

bool TessalyBLMessageProcessor::isCurrentOVIconTypeSyncing() {
  const std::string reply =
      sendSyncMessageToApplet("OVDContainer_Native", "1.0", "CurrentNotificationIcon", "");
  return reply == "0";
}
