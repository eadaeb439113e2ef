// The local store in the processor: filesync.db, made and opened at start-up.
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/db/FileSyncDataManager.h"

void TessalyBLMessageProcessor::openLocalStore() {
  fileSyncDataManager = std::make_unique<FileSyncDataManager>(storeServices);
  if (!fileSyncDataManager->initDataManager()) {
    // The panel starts all the same; the store's operations report their own
    // failures from now on.
    PanelLog::kProcessor.error("There is some error in initialising the database");
  }
}
