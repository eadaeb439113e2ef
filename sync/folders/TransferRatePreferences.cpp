/*
 * Builds the requests for the engine's transfer rates and reads its answers. A request and its
 * answer are separate calls: the getters and savers only send, and the outcome arrives later as
 * XML in one of the two answer methods. Rates pass through as text, held by `services`.
 */
#include "sync/folders/TransferRatePreferences.h"

#include "sync/folders/FolderManagerLog.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr const char* kGetRequest = "sync.in.request.preferences.get";
constexpr const char* kUpdateRequest = "sync.in.request.preferences.update";

// Whether `xml` parses and its "//message/status" is exactly "success";
// `document` then holds it.
bool IsSuccessAnswer(XMLParser2& document, const std::string& xml) {
  std::string status;
  // The order matters: the status can be read only from a document that has parsed, and a missing
  // status counts as no success.
  return document.initWithXMLString(xml) && document.stringValueForXQuery("//message/status", status) &&
         status == "success";
}

// "<message>" with "type" and "requestid"; the root element.
void* StartRequest(XMLParser2& document, const std::string& type, const std::string& requestId) {
  void* root = nullptr;
  // A fixed literal: it always parses.
  document.initWithXMLString("<message/>");
  document.getRootNode(root);
  document.addChildToNode("type", type, root);
  document.addChildToNode("requestid", requestId, root);
  // The node belongs to `document`, which the caller must keep alive while adding further children
  // to it.
  return root;
}

}  // namespace

void TransferRatePreferences::send(XMLParser2& document, const char* type) {
  std::string xml;
  document.getXMLString(xml);
  services.sendMessageToKestrun(type, xml);
}

bool TransferRatePreferences::getUserPreferecesFromKestrun() {
  XMLParser2 document;
  StartRequest(document, kGetRequest, services.appletInstanceId());
  send(document, kGetRequest);
  // True says only that the request was handed over, not that the engine accepted it.
  return true;
}

std::string TransferRatePreferences::UserPreferencesFromKestrun(const std::string& xml) {
  XMLParser2 document;
  if (!IsSuccessAnswer(document, xml)) {
    return "Failure";
  }
  std::string download, upload;
  // The two rates are taken independently: an answer with only "uploaddatarate" replaces that one
  // and keeps the stored download rate.
  if (document.stringValueForXQuery("//message/downloaddatarate", download) && !download.empty()) {
    services.setDownloadDataRate(download);
  }
  if (document.stringValueForXQuery("//message/uploaddatarate", upload) && !upload.empty()) {
    services.setUploadDataRate(upload);
  }
  return "Success";
}

bool TransferRatePreferences::saveUserPreferecesToKestrun() {
  // Both rates are fetched in one call, so the message is built from a single reading of them.
  const TransferRates stored = services.transferRates();
  XMLParser2 document;
  void* root = StartRequest(document, kUpdateRequest, services.appletInstanceId());
  document.addChildToNode("downloaddatarate", stored.download, root);
  document.addChildToNode("uploaddatarate", stored.upload, root);
  send(document, kUpdateRequest);
  return true;
}

std::string TransferRatePreferences::saveUserPreferencesResponseFromKestrun(const std::string& xml) {
  XMLParser2 document;
  if (!IsSuccessAnswer(document, xml)) {
    FolderManagerLog::kEngineError.error("kestrun could not save preferences");
    return "Failure";
  }
  return "Success";
}
