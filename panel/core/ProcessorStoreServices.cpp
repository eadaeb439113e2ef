/*
 * Hands the store's analytics and file-sync ingest events straight to the processor and returns
 * its bool result unchanged, with no state kept here.
 */
#include "panel/core/ProcessorStoreServices.h"

#include "panel/core/TessalyBLMessageProcessor.h"

bool ProcessorStoreServices::sendAnalyticsEvent(Analytics::RQXEvent& event) {
  return processor.sendAnalyticsEvent(event);
}

bool ProcessorStoreServices::sendFileSyncIngestEvent(const std::string& type, const std::string& subtype,
                                                     const std::string& value) {
  return processor.sendFileSyncIngestEvent(type, subtype, value);
}
