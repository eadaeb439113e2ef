// The processor's side of the file-event concern's services: each operation
// of FileEventServices answered by the processor, which owns this object and
// the FileEvents next to it.
#pragma once

#include <string>

#include "panel/files/FileEventServices.h"

class TessalyBLMessageProcessor;

class ProcessorFileEventServices final : public FileEventServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorFileEventServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  bool isKnownCloud(const std::string& cloudId) override;
  void showTrayNotificationHelper(TrayNotificationData& data, bool isAsync, bool mainThread) override;

 private:
  TessalyBLMessageProcessor& processor;
};
