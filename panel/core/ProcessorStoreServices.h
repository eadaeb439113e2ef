// The processor's side of the local store's services: the one operation of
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

 private:
  TessalyBLMessageProcessor& processor;
};
