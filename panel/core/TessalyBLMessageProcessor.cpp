#include "panel/core/TessalyBLMessageProcessor.h"

#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/container/ContainerClient.h"
#include "applet/prefs/PrefsManagerWrapper.h"
#include "applet/runtime/PeerApplets.h"
#include "applet/tray/NotificationManagerClient.h"
#include "panel/core/PanelLog.h"
#include "store/db/FileSyncDataManager.h"

TessalyBLMessageProcessor* TessalyBLMessageProcessor::GetInstance() {
  // Constructed once under the runtime's guard and never destroyed: at
  // process exit host threads may still be inside processMessage, and the
  // handlers they run must find the processor, its clients and its store in
  // place. The store's writes are committed as they are made.
  static TessalyBLMessageProcessor* const processor = new TessalyBLMessageProcessor();
  return processor;
}

TessalyBLMessageProcessor::TessalyBLMessageProcessor() = default;

TessalyBLMessageProcessor::~TessalyBLMessageProcessor() {
  // The host-service clients go first, then the store and the preferences
  // client.
  uiNativeContainerClient.reset();
  containerClient.reset();
  cmdCntrClient.reset();
  notificationManagerClient.reset();
  fileSyncDataManager.reset();
  {
    std::lock_guard<std::mutex> lock(prefManagerMutex);
    prefManager.reset();
  }

  // Then the per-cloud state is emptied.
  displayData.cloudDisplayMap.clear();
  preferencesData.clearCloudPreferences();
  viewState.clearRecords();
  jobLifecycle.forgetAllJobs();
  fileEvents.clear();
  ovePrivate.clearOvePrivateErrorTypes();
  {
    std::lock_guard<std::mutex> lock(pendingDialogs.mutex);
    pendingDialogs.pendingDialogContextMap.clear();
  }
  engineStatusIntake.clear();

  // Last the sign-in's wait for "SignInComplete", which no event backs.
  signInFlags.signInCompleteReceived = false;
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

int32_t TessalyBLMessageProcessor::initializeAppletBase(const char* arguments,
                                                        const InitializationStructure* init) {
  return AppletMessageManager::initialize(arguments, init);
}

int32_t TessalyBLMessageProcessor::start(const char* arguments, const InitializationStructure* init) {
  PanelLog::kProcessor.info("Tessaly initialize");
  if (initializeAppletBase(arguments, init) == 0) {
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
  notificationManagerClient = std::make_unique<NotificationManagerClient>(
      getExternalGateway(), NotificationManagerClientInfo{appletID, appletVersion, appletInstanceID});
  cmdCntrClient = std::make_unique<CmdCntrClient>(
      getExternalGateway(), CmdCntrClientInfo{appletID, appletVersion, appletInstanceID});
  registerWithCommandCenter();
  createContainerClients();
  initLocalization();
  openLocalStore();
  folderManager.initialize(fileSyncDataManager.get(), containerClient.get(), cmdCntrClient.get());
  checkIsTessalyMaskedFromServiceConfig();
  initializeSyncPackageStateMapper();
  return 1;
}

void TessalyBLMessageProcessor::registerWithCommandCenter() {
  // The names are the applet's own constants, so the payload is written as
  // text.
  std::string payload = "<msgTypes>";
  for (const char* name : RoutedMessageNames()) {
    payload += "<msgType sendMessageViaMainThread=\"false\">";
    payload += name;
    payload += "</msgType>";
  }
  payload += "</msgTypes>";
  PanelLog::kProcessor.info("Sending VOVC.CmdCntr.registerMsg with payload:%s", payload.c_str());
  // The reply is not used; nothing is retried.
  cmdCntrClient->sendMessageToCmdCntr("VOVC.CmdCntr.registerMsg", payload, "", "", "");
}

void TessalyBLMessageProcessor::createContainerClients() {
  ContainerClientInfo info;
  info.sourceID = PeerApplets::kSelfID;
  info.sourceVersion = PeerApplets::kSelfVersion;
  info.sourceInstanceID = appletInstanceID;
  info.targetVersion = PeerApplets::kContainerVersion;
  info.targetID = PeerApplets::kContainer;
  containerClient = std::make_unique<ContainerClient>(info, getExternalGateway());
  info.targetID = PeerApplets::kUINativeContainer;
  info.targetVersion = PeerApplets::kUINativeContainerVersion;
  uiNativeContainerClient = std::make_unique<ContainerClient>(info, getExternalGateway());
}
