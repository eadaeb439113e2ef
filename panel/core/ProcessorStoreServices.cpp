#include "panel/core/ProcessorStoreServices.h"

#include "panel/core/TessalyBLMessageProcessor.h"

bool ProcessorStoreServices::sendAnalyticsEvent(Analytics::RQXEvent& event) {
  return processor.sendAnalyticsEvent(event);
}
