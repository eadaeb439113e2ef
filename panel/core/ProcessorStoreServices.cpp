#include "core/ProcessorStoreServices.h"

#include "core/TessalyBLMessageProcessor.h"

bool ProcessorStoreServices::sendAnalyticsEvent(Analytics::RQXEvent& event) {
  return processor.sendAnalyticsEvent(event);
}
