#include "panel/core/TessalyBLMessageProcessor.h"

#include "applet/cmdcenter/CmdCntrClient.h"
#include "panel/core/PanelLog.h"
#include "store/db/FileSyncDataManager.h"

TessalyBLMessageProcessor* TessalyBLMessageProcessor::GetInstance() {
  static TessalyBLMessageProcessor processor;  // constructed once under the runtime's guard
  return &processor;
}

TessalyBLMessageProcessor::TessalyBLMessageProcessor() = default;

TessalyBLMessageProcessor::~TessalyBLMessageProcessor() {
  // The host-service clients go first, then the store.
  cmdCntrClient.reset();
  fileSyncDataManager.reset();
}

int32_t TessalyBLMessageProcessor::initialize(const char* arguments, const InitializationStructure* init) {
  bool ranHere = false;
  std::call_once(startOnce, [&] {
    ranHere = true;
    startResult = start(arguments, init);
  });
  if (!ranHere) {
    PanelLog::kProcessor.warning("Tessaly initialize called again: ignored");
  }
  return startResult;
}

int32_t TessalyBLMessageProcessor::start(const char* arguments, const InitializationStructure* init) {
  PanelLog::kProcessor.info("Tessaly initialize");
  if (AppletMessageManager::initialize(arguments, init) == 0) {
    return 0;
  }
  // The maps are shared by every processor of the process and never change
  // once filled: the first start-up fills and freezes them.
  static std::once_flag tableOnce;
  std::call_once(tableOnce, [] {
    if (!registerHandlers()) {
      PanelLog::kProcessor.error("Handler table holds a name twice");
    }
    freezeHandlerMaps();
  });
  cmdCntrClient = std::make_unique<CmdCntrClient>(
      getExternalGateway(), CmdCntrClientInfo{appletID, appletVersion, appletInstanceID});
  initLocalization();
  openLocalStore();
  return 1;
}
