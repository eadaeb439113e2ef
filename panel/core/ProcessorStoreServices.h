// The processor's side of the local store's services: the operations of
// StoreServices forwarded to the processor, which owns this object and the
// store next to it.
#pragma once

#include "store/db/StoreServices.h"

class TessalyBLMessageProcessor;

class ProcessorStoreServices final : public StoreServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorStoreServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  // Through the processor to the host's analytics applet.
  bool sendAnalyticsEvent(Analytics::RQXEvent& event) override;
  // The processor's file-sync ingest event.
  bool sendFileSyncIngestEvent(const std::string& type, const std::string& subtype,
                               const std::string& value) override;

 private:
  TessalyBLMessageProcessor& processor;
};
