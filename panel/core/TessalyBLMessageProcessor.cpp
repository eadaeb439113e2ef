#include "panel/core/TessalyBLMessageProcessor.h"

#include "applet/cmdcenter/CmdCntrClient.h"
#include "store/db/FileSyncDataManager.h"
#include "applet/runtime/AppletLog.h"

namespace {
constexpr const char kComponent[] = "OstrelBLMessageProcessor";
}  // namespace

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
  AppletLog::Write(AppletLog::kInfo, kComponent, "", "Tessaly initialize");
  if (AppletMessageManager::initialize(arguments, init) == 0) {
    return 0;
  }
  registerHandlers();
  cmdCntrClient = std::make_unique<CmdCntrClient>(
      getExternalGateway(), CmdCntrClientInfo{appletID, appletVersion, appletInstanceID});
  initLocalization();
  openLocalStore();
  return 1;
}
