// Reporting analytics events through the host's analytics applet.
#include "applet/analytics/AnalyticsEvents.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"

namespace {
constexpr const char kRqxSendEvent[] = "vovc.analytics.rqx.sendEvent";
constexpr const char kIngestSendEvent[] = "vovc.analytics.ingest.sendEvent";
}  // namespace

bool TessalyBLMessageProcessor::sendAnalyticsEvent(Analytics::RQXEvent& event) {
  std::string rqx;
  if (event.toXMLString(rqx)) {
    sendSyncMessageToApplet(PeerApplets::kAnalytics, PeerApplets::kAnalyticsVersion, kRqxSendEvent, rqx);
  }
  std::string ingest;
  if (event.toIngestXMLString(ingest)) {
    sendSyncMessageToApplet(PeerApplets::kAnalytics, PeerApplets::kAnalyticsVersion, kIngestSendEvent,
                            ingest);
  }
  return true;
}

bool TessalyBLMessageProcessor::sendIngestAnalyticsEvent(const Analytics::IngestEvent& event) {
  std::string ingest;
  if (event.toXMLString(ingest)) {
    sendSyncMessageToApplet(PeerApplets::kAnalytics, PeerApplets::kAnalyticsVersion, kIngestSendEvent,
                            ingest);
  }
  return true;
}

bool TessalyBLMessageProcessor::sendFileSyncIngestEvent(const std::string& type, const std::string& subtype,
                                                        const std::string& value) {
  Analytics::IngestEvent event;
  event.addEventAttribute("event.workflow", "TessalyBL");
  event.addEventAttribute("event.subcategory", "file_sync");
  event.addEventAttribute("event.type", type.c_str());
  event.addEventAttribute("event.subtype", subtype.c_str());
  event.addEventAttribute("event.value", value.c_str());
  return sendIngestAnalyticsEvent(event);
}

void TessalyBLMessageProcessor::sendVisitAnalytics() {
  Analytics::RQXEvent event;
  event.eventCode = "VOVC_FILES_VISIT";
  sendAnalyticsEvent(event);
}
