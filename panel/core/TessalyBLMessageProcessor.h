// The panel's applet object: the one process-wide TessalyBLMessageProcessor
// that the host's entry functions reach through GetMessageManager.
//
// The class is large and grows by concern. Its declaration is grouped in
// sections, each naming the source file that implements it; a new concern
// adds its own section here, its own folder under panel/ (with an
// area.cmake, listed in panel/CMakeLists.txt) and its rows in the handler
// table (panel/core/ProcessorHandlerTable.cpp).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "applet/runtime/AppletMessageManager.h"
#include "panel/core/ProcessorFileEventServices.h"
#include "panel/core/ProcessorFolderServices.h"
#include "panel/core/ProcessorJobLifecycleServices.h"
#include "panel/core/ProcessorJobServices.h"
#include "panel/core/ProcessorState.h"
#include "panel/core/ProcessorStoreServices.h"
#include "platform/clock.h"
#include "sync/folders/FolderManager.h"
#include "sync/jobs/JobManager.h"
#include "sync/prefs/PreferencesData.h"
#include "sync/view/SyncStateHandlers.h"
// Cloud model
#include "panel/core/ProcessorCloudServices.h"
#include "store/cloud/OvePrivate.h"
#include "sync/view/DisplayData.h"
// Localized strings
#include "panel/localization/PreferencesTexts.h"
// File events
#include "panel/files/FileEvents.h"
// Preference state and views
// Sync-error dialogs and engine look-ups
#include "panel/core/ProcessorDialogServices.h"
#include "panel/core/ProcessorLookupServices.h"
#include "panel/dialogs/SyncErrorDialogs.h"
#include "panel/engine/EngineLookups.h"
#include "panel/engine/JobLifecycle.h"
// Menus, tray clicks and the no-network retry
#include "panel/core/ProcessorMenuServices.h"
#include "panel/core/ProcessorOfflineRetryServices.h"
#include "panel/core/ProcessorTrayServices.h"
#include "panel/menus/PanelMenus.h"
#include "panel/tray/TrayClicks.h"
#include "panel/ui/OfflineRetry.h"
// Requests of other applets and cloud-list updates
#include "panel/core/ProcessorCloudListServices.h"
#include "panel/core/ProcessorRequestServices.h"
#include "panel/engine/CloudListUpdates.h"
#include "panel/requests/ExternalRequests.h"
// Status-bar actions, the no-internet scrim and the sync-folder move dialogs
#include "panel/core/ProcessorEngineStatusServices.h"
#include "panel/core/ProcessorStatusBarServices.h"
#include "panel/engine/EngineStatusIntake.h"
#include "panel/statusbar/StatusBarActions.h"
// Sync-package install and update screens
#include "panel/core/ProcessorSyncPackageServices.h"
#include "panel/core/ProcessorViewServices.h"
#include "panel/syncpackage/SyncPackageScreens.h"
// The sign-in flow
#include "panel/core/ProcessorSignInServices.h"
#include "panel/signin/SignInFlow.h"
// The UI session
#include "panel/core/ProcessorUISessionServices.h"
#include "panel/ui/UISession.h"
#include "panel/view/ViewState.h"

class CmdCntrClient;
class ContainerClient;
class FileSyncDataManager;
class NotificationManagerClient;
class PrefsManagerWrapper;
namespace YarrowUtils {
class XMLParser2;
}  // namespace YarrowUtils
namespace Analytics {
class IngestEvent;
class RQXEvent;
}  // namespace Analytics

class TessalyBLMessageProcessor : public AppletMessageManager, public SyncCompletionListener {
 public:
  // ---- Lifetime and start-up (core/TessalyBLMessageProcessor.cpp) -----------

  // The process-wide processor, constructed on the first call (once, also
  // when several threads make the first call together) and never destroyed,
  // so that no handler still running at process exit finds it gone. Never
  // null.
  static TessalyBLMessageProcessor* GetInstance();

  // The program has exactly one processor, the one of GetInstance; tests
  // build their own, each started once against a fake host. Every processor
  // is served by the one process-wide handler table (its entries name no
  // object, so each runs on the processor that dispatches).
  TessalyBLMessageProcessor();
  ~TessalyBLMessageProcessor() override;

  // Starts the panel, in this order: logs "Tessaly initialize"; runs the
  // base's initialize (identity and host; a 0 from it ends start-up with 0,
  // nothing registered and no client made); registers the handler table
  // (once per process, then the maps are frozen); makes the tray-notification
  // and command-center clients with the applet's own identity; asks the
  // command center to route the engine's messages and the other applets'
  // requests to the applet ("VOVC.CmdCntr.registerMsg"); makes the two
  // container clients; loads the localized texts; opens the local store;
  // wires the folder manager; asks whether the panel is masked; fills the
  // sync-package states. Returns 1 when the panel has started (also when the
  // store could not be opened), 0 when the base refused.
  // Runs once per processor: a later call, also one made on another thread
  // while the first runs or while messages are dispatched, waits for the
  // first to finish, changes nothing and returns the first call's result.
  int32_t initialize(const char* arguments, const InitializationStructure* init) override;

  // ---- Handler table (core/ProcessorHandlerTable.cpp) ---------------------------
  // One row per message name the panel serves, in the order of registration:
  // the name and the handler in the payload map or in the whole-message map
  // (exactly one of the two members is set). No row names an object: each
  // handler runs on the dispatching processor.
  struct HandlerRow {
    const char* name;
    AppletMessageOutput (TessalyBLMessageProcessor::*payloadHandler)(const std::string& xmlData);
    AppletMessageOutput (TessalyBLMessageProcessor::*messageHandler)(const MessageObject& message);
  };
  static const std::vector<HandlerRow>& HandlerTable();

  // The message names the command center is asked to route to the applet, in
  // the order of the request. All but "sync.out.notify.job.fileprogress" are
  // in the handler table.
  static const std::vector<const char*>& RoutedMessageNames();

  // ---- Host-service clients and owned components ------------------------------

  // The clients are made during initialize with the applet's own identity and
  // are null before that; each is owned by the processor.
  CmdCntrClient* getCmdCntrClient() const { return cmdCntrClient.get(); }
  NotificationManagerClient* getNotificationManagerClient() const { return notificationManagerClient.get(); }
  // The business-logic container "Q7Container_BL" and the native-UI container
  // "Q7Container_UINative".
  ContainerClient* getContainerClient() const { return containerClient.get(); }
  ContainerClient* getUINativeContainerClient() const { return uiNativeContainerClient.get(); }

  JobManager& getJobManager() { return jobManager; }
  FolderManager& getFolderManager() { return folderManager; }
  PreferencesData& getPreferencesData() { return preferencesData; }
  SyncStateHandlers& getSyncStateHandlers() { return syncStateHandlers; }

  // Whether the engine has reported granted authentication. Any thread.
  bool isEngineAuthGranted() const { return signInFlags.engineAuthGranted; }
  // A folder move holds self-updates back while it runs.
  void setSelfUpdateAllowed(bool allowed) { selfUpdateAllowed = allowed; }
  // Erases the cloud's entry of cloudIdJobMap under the job-map lock.
  void forgetJobForCloudId(const std::string& cloudId) { jobLifecycle.forgetJob(cloudId); }

  // The cloud's job has finished syncing: its pending file operations are
  // taken out and summarised in one tray notification
  // (engine/ProcessorFileEvents.cpp).
  void onSyncComplete(const std::string& cloudId) override;

  // ---- File events (engine/ProcessorFileEvents.cpp, panel/files/FileEvents.*) --
  // Raises the tray notification summarising the cloud's file operations.
  void notificationHelper(const std::string& cloudId, std::vector<fileOperationData> operations);
  // The gate of every tray notification of the panel: shown through the
  // tray-notification client when the preference
  // "files.general.showTrayNotifications" is "1", else dropped (logged
  // "Not showing notification as off from preferences"). Before initialize
  // (no client) nothing is shown. Blocks for the preference request.
  void showTrayNotificationHelper(TrayNotificationData& data, bool isAsync, bool mainThread);
  // A copy of the cloud's recently changed and deleted paths, read under the
  // lock that the file events write them under.
  RecentFiles recentlyChangedFiles(const std::string& cloudId);

  // ---- Local store (core/ProcessorStore.cpp, core/ProcessorStoreServices.cpp) -

  // The store of filesync.db, made and opened during initialize; null before
  // that. It stays in place when the opening failed: its operations then
  // report failure. Owned by the processor.
  FileSyncDataManager* getFileSyncDataManager() const { return fileSyncDataManager.get(); }

  // ---- Preferences (prefs/ProcessorPreferences.cpp) ---------------------------
  // Preferences live in the host's preferences applet "Q7Prefs_CoreExt" "1.0",
  // reached by synchronous "<q7prefs/>" requests through the panel's
  // preferences client.

  // The panel's preferences client, made on the first call with the applet's
  // identity, the application id "vovc.panel.files", encryption off and the
  // embedded gateway, its local configuration loaded before it is handed out
  // (a failed load leaves every namespace property at its default). Owned by
  // the processor; never null. Threads making the first call together may
  // each load a configuration, but one client is kept and returned to all.
  PrefsManagerWrapper* getPrefManager();

  // The value of `key` in the domain `appID`; the preferences applet applies
  // `defaultValue` when nothing is stored. "" when the request cannot be built
  // or nobody answers.
  std::string getPreference(const std::string& appID, const std::string& key, const std::string& defaultValue,
                            bool global);
  // Stores `value` under `key` in the domain `appID`; the reply is not used.
  // True when the request could be built.
  bool setPreference(const std::string& appID, const std::string& key, const std::string& value, bool global,
                     bool persist);
  // Whether tray notifications are allowed: the preference
  // "files.general.showTrayNotifications" of "com.vantrel.vov.notifications"
  // (default "1") is exactly "1".
  bool isOSNotificationPrefsOn();
  // Sends a message synchronously to the preferences applet; its reply.
  std::string sendSyncMessageToPrefManager(const std::string& message, const std::string& xmlData);

  // ---- Analytics (analytics/ProcessorAnalytics.cpp) ---------------------------
  // Events go synchronously to the host's analytics applet "Analytics_CoreExt"
  // "1.0"; its replies are not examined, and each operation returns true.

  // Sends the event's RQX form ("vovc.analytics.rqx.sendEvent"), then its
  // ingest form ("vovc.analytics.ingest.sendEvent"), which adds the header
  // attributes to `event` itself.
  bool sendAnalyticsEvent(Analytics::RQXEvent& event);
  // Sends the event's XML as "vovc.analytics.ingest.sendEvent".
  bool sendIngestAnalyticsEvent(const Analytics::IngestEvent& event);
  // Sends an ingest event of the file-sync workflow with the attributes
  // "event.workflow" "TessalyBL", "event.subcategory" "file_sync",
  // "event.type", "event.subtype" and "event.value", in this order.
  bool sendFileSyncIngestEvent(const std::string& type, const std::string& subtype, const std::string& value);
  // Sends the event "VOVC_FILES_VISIT" with sendAnalyticsEvent. No message
  // path calls it.
  void sendVisitAnalytics();

 protected:
  // The base's initialize; a test's processor may stand in a refusing base.
  virtual int32_t initializeAppletBase(const char* arguments, const InitializationStructure* init);

 private:
  // The work of the one initialize call.
  int32_t start(const char* arguments, const InitializationStructure* init);
  std::once_flag startOnce;
  int32_t startResult = 0;

  // Registers every row of the handler table in the base's maps; false when
  // a name was refused (a name in the table twice). Called once per process.
  static bool registerHandlers();
  // Sends "VOVC.CmdCntr.registerMsg" with the routed names.
  void registerWithCommandCenter();
  // Makes the two container clients.
  void createContainerClients();
  // Asks the container whether the panel is masked
  // (context/ProcessorSignOutAndVisibility.cpp).
  void checkIsTessalyMaskedFromServiceConfig();
  // Fills the sync-package states (syncpackage/ProcessorSyncPackage.cpp).
  void initializeSyncPackageStateMapper();

  // ---- Handlers of the table whose work lives in its concern's file ----------
  // UI session and panel lifecycle (ui/ProcessorUISession.cpp).
  AppletMessageOutput Init(const MessageObject& message);
  AppletMessageOutput OnUIQuit(const MessageObject& message);
  AppletMessageOutput ShuttingDown(const MessageObject& message);
  AppletMessageOutput CanOpenOVFFolder(const MessageObject& message);
  AppletMessageOutput OpenOVFFolder(const MessageObject& message);
  AppletMessageOutput ShowView(const std::string& xmlData);
  AppletMessageOutput kestrunTerminated(const std::string& xmlData);
  AppletMessageOutput kestrunLaunched(const std::string& xmlData);
  // Sign-out and panel visibility (context/ProcessorSignOutAndVisibility.cpp).
  AppletMessageOutput SigningOut(const MessageObject& message);
  AppletMessageOutput SignedOut(const MessageObject& message);
  AppletMessageOutput PanelsXRKData(const std::string& xmlData);
  // Sync-package install and update screens (syncpackage/ProcessorSyncPackage.cpp).
  AppletMessageOutput InitSyncWorkflow(const MessageObject& message);
  AppletMessageOutput FinalizeSyncWorkflow(const MessageObject& message);
  AppletMessageOutput ShowProxyDialog(const std::string& xmlData);
  AppletMessageOutput OnRetryUpdateButtonClick(const std::string& xmlData);
  AppletMessageOutput OnOpenFolderButtonClick(const std::string& xmlData);
  AppletMessageOutput OnLearnMoreLinkClick(const std::string& xmlData);
  // Status-bar actions, no-internet scrim and sync-folder move dialogs
  // (statusbar/ProcessorStatusBarActions.cpp).
  AppletMessageOutput GetPreferencesMetadata(const std::string& xmlData);
  AppletMessageOutput NoInternetScrimClick(const std::string& xmlData);
  AppletMessageOutput MoveSyncFolderClicked(const std::string& xmlData);
  AppletMessageOutput MoveSyncFolderClickedCancel(const std::string& xmlData);
  AppletMessageOutput NetworkDriveErrorDialogClickedCancel(const std::string& xmlData);
  AppletMessageOutput NetworkDriveErrorDialogClicked(const std::string& xmlData);
  AppletMessageOutput ShowFileOpenDialog_Response(const std::string& xmlData);
  AppletMessageOutput StatusBarResumeSync(const std::string& xmlData);
  AppletMessageOutput StatusBarPauseSync(const std::string& xmlData);
  // Menus (menus/ProcessorMenus.cpp).
  AppletMessageOutput GetMenuList(const std::string& xmlData);
  AppletMessageOutput ContainerMenuItemClicked(const std::string& xmlData);
  // Engine lookups: URLs, paths, menu selections, error items, observers (engine/ProcessorEngineLookups.cpp).
  AppletMessageOutput ErrorItemClicked(const std::string& xmlData);
  AppletMessageOutput GetHelpClicked(const std::string& xmlData);
  AppletMessageOutput ObserverCreateResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput GetURLResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput GetPathResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput MenuSelectedFromKestrun(const std::string& xmlData);
  // Engine authentication and the sign-in workflow (signin/ProcessorSignIn.cpp).
  AppletMessageOutput SignInComplete(const std::string& xmlData);
  AppletMessageOutput QZNotificationResponseFromWQM(const std::string& xmlData);
  AppletMessageOutput AuthGrantResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput AuthGetStatusResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput AppGetBucketIdResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput AuthInvalidateResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput AuthStatusBroadcastFromKestrun(const std::string& xmlData);
  AppletMessageOutput PingResponseFromKestrun(const std::string& xmlData);
  // UI and container handlers (ui/ProcessorUIContainerHandlers.cpp).
  AppletMessageOutput openFolderForCloud(const std::string& xmlData);
  AppletMessageOutput HandleMessagesFromUI(const std::string& xmlData);
  AppletMessageOutput canSelfUpdate(const std::string& xmlData);
  AppletMessageOutput IsPrivateCloudAvailable(const std::string& xmlData);
  AppletMessageOutput FILES_NO_NETWORK_ERROR_RETRY(const std::string& xmlData);
  AppletMessageOutput FILES_NO_NETWORK_ERROR_RETRYCancel(const std::string& xmlData);
  AppletMessageOutput HandleErrorScreenReloadClick(const std::string& xmlData);
  AppletMessageOutput ErrorCustomerSupportClicked(const std::string& xmlData);
  AppletMessageOutput OVEPrivateTrayNotificationClicked(const std::string& xmlData);
  AppletMessageOutput GlobalErrorRetryClicked(const std::string& xmlData);
  // Tray-notification clicks, error details and web links (tray/ProcessorTrayClicks.cpp).
  AppletMessageOutput TrayNotificationclicked(const std::string& xmlData);
  AppletMessageOutput TrayNotificationClickedForFileOperation(const std::string& xmlData);
  AppletMessageOutput FilesGlobalErrorNotificationclicked(const std::string& xmlData);

  // ==== Menus, tray clicks, error details, web links and the UI's actions
  // (menus/PanelMenus.cpp, tray/TrayClicks.cpp, ui/OfflineRetry.cpp, with the
  // processor's forwarders in menus/ProcessorMenus.cpp,
  // tray/ProcessorTrayClicks.cpp and ui/ProcessorUIContainerHandlers.cpp) ====
  // Any host thread.
 public:
  // The cloud's error-details view, else a help page or the no-network
  // alert (TrayClicks::openLearnMoreLink). True.
  bool openLearnMoreLink(const std::string& cloudId);
  // The three texts of an engine item error (TrayClicks::getErrorStringFromErrCode).
  void getErrorStringFromErrCode(const std::string& type, const std::string& code, bool fileIsLocal,
                                 std::string& title, std::string& description, std::string& linkText);
  // The web links; only http and https addresses are opened. Each true.
  bool openGlobalErrorLearnMoreLink();
  bool openLearnMoreLinkOnMaskScreen();
  bool openUpgradeStorageLink();
  bool openManageStorageLink();
  // out := the "ShowTab" payload: "data" with the applet's "TabId" and
  // "TabVersion". True.
  bool createShowTabRequestXml(std::string& out);
  // Asks the host's core "IsOnline" ("<valid/>"); true only for "true".
  bool isHostOnline();

 private:
  friend class ProcessorMenuServices;
  friend class ProcessorTrayServices;
  friend class ProcessorOfflineRetryServices;
  friend class ProcessorStatusBarServices;
  friend class ProcessorViewServices;
  friend class ProcessorEngineStatusServices;

  // Preferences views and requests: declared with the preference state below.
  // Sync-error dialogs (dialogs/ProcessorSyncErrorDialogs.cpp).
  AppletMessageOutput SyncErrorDialogResponse(const std::string& xmlData);
  // Cloud-list updates (engine/ProcessorCloudListUpdates.cpp): the
  // CloudListUpdates object's.
  AppletMessageOutput UpdateCloudsInfo(const std::string& xmlData);
  // View updates, quota and progress (engine/ProcessorViewUpdates.cpp).
  AppletMessageOutput QuotaResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput SyncProgressFromKestrun(const std::string& xmlData);
  // Engine status intake (engine/ProcessorEngineStatus.cpp): the
  // EngineStatusIntake object's.
  AppletMessageOutput SyncStatusResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput SyncStatusFromKestrun(const std::string& xmlData);
  // File events (engine/ProcessorFileEvents.cpp).
  AppletMessageOutput RecentlyChangedFilesFromKestrun(const std::string& xmlData);
  // Transfer-rate preferences of the engine (engine/ProcessorTransferRates.cpp).
  AppletMessageOutput UserPreferencesFromKestrun(const std::string& xmlData);
  AppletMessageOutput saveUserPreferencesResponseFromKestrun(const std::string& xmlData);
  // Answers to job requests (engine/ProcessorJobLifecycle.cpp).
  AppletMessageOutput EnableDisableSyncResponse(const std::string& xmlData);
  AppletMessageOutput JobCreationResponse(const std::string& xmlData);
  AppletMessageOutput JobDestroyResponse(const std::string& xmlData);
  AppletMessageOutput JobRestartResponse(const std::string& xmlData);
  // Favorites (engine/ProcessorFavorites.cpp).
  AppletMessageOutput CreateFavoriteResponseFromKestrun(const std::string& xmlData);
  AppletMessageOutput DestroyFavoriteResponseFromKestrun(const std::string& xmlData);
  // Requests of other applets about the sync state
  // (requests/ProcessorSyncStatusRequests.cpp): the ExternalRequests object's.
  AppletMessageOutput getFilesSyncStatusRequest(const MessageObject& message);
  AppletMessageOutput setFilesSyncStatusRequest(const MessageObject& message);
  AppletMessageOutput getCloudsListRequest(const MessageObject& message);

  // ---- Host-service clients ------------------------------------------------------
  std::unique_ptr<NotificationManagerClient> notificationManagerClient;
  std::unique_ptr<CmdCntrClient> cmdCntrClient;
  std::unique_ptr<ContainerClient> containerClient;
  std::unique_ptr<ContainerClient> uiNativeContainerClient;
  // Guards prefManager, which is set once and then kept. A shared_ptr binds
  // its deleter where the client is made (ProcessorPreferences.cpp).
  std::mutex prefManagerMutex;
  std::shared_ptr<PrefsManagerWrapper> prefManager;

  // ---- Local store -------------------------------------------------------------
  // Makes the store and opens it; a failure is logged and start-up goes on.
  void openLocalStore();
  // Declared in this order: the store uses the services for its whole life.
  ProcessorStoreServices storeServices{*this};
  std::unique_ptr<FileSyncDataManager> fileSyncDataManager;

  // ---- User context (context/ProcessorUserContext.cpp) ------------------------
  // The container's "UserContextData": applies the user's feature entries
  // ("//feature-response/feature-entry", each with the attributes "id" and
  // "state") and hands the private-cloud list to the cloud model. "Failure"
  // for a payload that is not XML, else "Success".
  AppletMessageOutput UserContextData(const std::string& xmlData);
  // Applies one feature entry of `document`.
  void applyFeatureEntry(YarrowUtils::XMLParser2& document, void* entry);
  // What follows a delivery of the user context once the sign-in work ran.
  void postUserContextData();
  // ==== Cloud model (requests/ProcessorActiveCloudRequests.cpp,
  // ui/ProcessorUI.cpp, context/ProcessorUserContext.cpp,
  // core/ProcessorCloudServices.cpp) ===========================================
  // The cloud model, the requests of other applets about the active cloud,
  // and the processor's operations that the model's services call.
 public:
  // Sends a message to the UI applet "Tessaly_UI" "1.0" once it has started
  // (asynchronously when `async`) and returns true. Before that the message
  // is dropped, the container is asked to launch the UI unless the desktop
  // installer is running, and the result is false.
  bool sendMessageToUI(const std::string& message, const std::string& xml, const bool& async) {
    return uiSession.sendToUI(message, xml, async);
  }
  // The panel, or its private clouds, enabled in the user context while the
  // panel is not masked.
  bool isTessalyEnabledinUserContext();
  bool isOVEPEnabledinUserContext();
  // out := the UI launch arguments: "arguments" holding the applet's own
  // "appletID" and "appletVersion". True.
  bool createUILaunchArgumentsXml(std::string& out);

  OvePrivate& getOvePrivate() { return ovePrivate; }
  const DisplayData& getDisplayData() const { return displayData; }

 private:
  // "vovc.app.GetActiveCloudRequest" and "vovc.app.ChangeActiveCloudRequest".
  AppletMessageOutput GetActiveCloudRequest(const MessageObject& request);
  AppletMessageOutput ChangeActiveCloudRequest(const MessageObject& request);

  // ==== The processor's state, by concern (core/ProcessorState.h) ==============
  // Written and read by the handlers on any host thread.
  // The sign-in flow owns the sign-in and user-context flags; the other
  // concerns read and set them through this reference.
  ProcessorSignInServices signInServices{*this};
  SignInFlow signInFlow{signInServices};
  SignInFlags& signInFlags{signInFlow.flags()};
  // The UI session owns the UI lifecycle flags and the UI instances; the
  // other concerns read and set the flags through this reference.
  ProcessorUISessionServices uiSessionServices{*this};
  UISession uiSession{uiSessionServices};
  UiFlags& uiFlags{uiSession.flags()};
  // The job lifecycle owns the job maps, the outstanding requests and the
  // pending creation (panel/engine/JobLifecycle.h); the other concerns read
  // and reset them only through its operations.
  ProcessorJobLifecycleServices jobLifecycleServices{*this};
  JobLifecycle jobLifecycle{jobLifecycleServices};
  // The three kinds of modal sync-error dialog.
  DialogShownMap folderMissingDialogs{"VOVC.FILES.BL.LocalFolderMissingDialog.LOCK.ID"};
  DialogShownMap folderRestoreFailedDialogs{"VOVC.FILES.BL.FolderRestoreFailedDialog.LOCK.ID"};
  DialogShownMap folderCreationFailedDialogs{"VOVC.FILES.BL.FolderCreationFailedDialog.LOCK.ID"};
  PendingDialogs pendingDialogs;
  std::atomic<bool> globalErrorShown{false};
  std::atomic<bool> selfUpdateAllowed{true};

  // ==== Owned components ==========================================================
  // Declared in this order: each component uses the services declared before
  // it from its construction on and is destroyed before them.
  PreferencesData preferencesData;
  DisplayData displayData;
  ProcessorCloudServices cloudServices{*this};
  OvePrivate ovePrivate{cloudServices};
  ProcessorJobServices jobServices{*this};
  JobManager jobManager{jobServices};
  ProcessorFolderServices folderServices{*this};
  FolderManager folderManager{folderServices};
  SyncStateHandlers syncStateHandlers{displayData, *this};
  ProcessorFileEventServices fileEventServices{*this};
  FileEvents fileEvents{displayData, fileEventServices};
  ProcessorMenuServices menuServices{*this};
  PanelMenus panelMenus{menuServices};
  ProcessorTrayServices trayServices{*this};
  TrayClicks trayClicks{trayServices};
  ProcessorOfflineRetryServices offlineRetryServices{*this};
  OfflineRetry offlineRetry{offlineRetryServices};
  ProcessorRequestServices requestServices{*this};
  ExternalRequests externalRequests{requestServices};
  ProcessorCloudListServices cloudListServices{*this};
  CloudListUpdates cloudListUpdates{cloudListServices};
  ProcessorStatusBarServices statusBarServices{*this};
  StatusBarActions statusBarActions{statusBarServices};
  ProcessorEngineStatusServices engineStatusServices{*this};
  EngineStatusIntake engineStatusIntake{engineStatusServices};
  ProcessorSyncPackageServices syncPackageServices{*this};
  SyncPackageScreens syncPackageScreens{syncPackageServices};
  ProcessorViewServices viewServices{*this};
  ViewState viewState{viewServices};

  // ==== Sync-package install and update screens (syncpackage/ProcessorSyncPackage.cpp,
  // syncpackage/SyncPackageScreens.cpp) =========================================
  // The handlers are declared with the table's others above; the screens,
  // the pin and the version queries of the installed engine package are the
  // concern object's. Any thread.
 public:
  // Sends the analytics event `eventCode` with the attributes, in key order,
  // asynchronously (its event, then its ingest form).
  void sendAnalytics(const std::string& eventCode, const std::map<std::string, std::string>& attributes);
  SyncPackageScreens& getSyncPackageScreens() { return syncPackageScreens; }

 private:
  friend class ProcessorSyncPackageServices;

  // ==== Localized strings (panel/localization/ProcessorLocalization.cpp) ======
  // Texts come from the localization applet "LocManager_CoreExt" "1.0" by
  // synchronous "LocalizeData" requests against the dictionary folder
  // (appletDIR's parent folder and "/Resources/Dictionary").
 public:
  // Logs "initLocalization", asks for the bulk texts, then loads each text of
  // displayData from its key (from the bulk answer, else by a request of its
  // own; a failed lookup leaves the text empty), logs "initLocalization done".
  // Runs once during initialize, before any message is handled. True.
  bool initLocalization();
  // Loads the preferences texts the same way, replacing them as a whole, and
  // logs "initPrefsLocalization done". Any thread. True.
  bool initPrefsLocalization();
  // Sends the bulk request and caches every answer by its key (a reply that
  // is not XML caches nothing). True.
  bool getAllLocalizedStrings();
  // The cached text of `key`; otherwise the answer of a one-key request
  // against `dictionaryFolder`, which is not cached ("" when unresolved).
  std::string getLocalizedString(const std::string& key, const std::string& dictionaryFolder);
  // A copy of the preferences texts as last loaded.
  PreferencesTexts getPreferencesTexts() const;
  // The number formatters (sync/view/ViewTextFormat.h) over displayData's
  // unit texts and decimal separator.
  bool doubleToString(double value, std::string& out);
  std::string getSpaceString(int64_t bytes);
  std::string getTimeString(int64_t seconds);

 private:
  std::string localizationDictionaryFolder() const;
  // Builds a request for `keys` and sends it; the reply, "" when none.
  std::string sendLocalizeRequest(const std::string& dictionaryFolder, const std::vector<std::string>& keys);

  // Key as answered (default part included) to text. Filled at start-up by
  // getAllLocalizedStrings, read afterwards on any thread.
  std::mutex localizedStringCacheMutex;
  std::map<std::string, std::string> localizedStringCache;
  mutable std::mutex preferencesTextsMutex;
  PreferencesTexts preferencesTexts;

  // ==== Preference state and views (panel/prefs/ProcessorPreferenceState.cpp,
  // ProcessorPreferenceViews.cpp, ProcessorPreferenceHandlers.cpp,
  // ProcessorPreferenceHooks.cpp) ==============================================
  // The in-memory preference state, its refresh from the local store, the
  // preferences views sent to the UI applet, the UI's preference actions and
  // the sync-preference requests of other applets. Any thread.
 public:
  // Stores a cloud's sync preference ("on", "paused" or "off"): tells the UI
  // applet ("ChangeSyncPreference") when the cloud is the active one, then
  // sets it in the preference state and in the local store.
  void setUserPreferenceIsFileSyncOn(const std::string& cloudId, const std::string& value);
  // Makes the cloud the active one in the cloud model.
  void setUserPreferenceActiveCloud(const std::string& cloudId, const std::string& cloudName);
  // Refreshes every listed cloud's sync preference and folder location from
  // the local store (values the store lacks stay) and the tray-notification
  // switch from the preferences applet. True.
  bool getAllPreferences();
  // getAllPreferences once the sign-in work has run. True.
  bool refreshPreferencesAndSetSyncState();
  // The legacy global sync switch: false, `out` untouched, while the legacy
  // preference file does not exist; else `out` := "off", "on" or "paused"
  // from the global preferences "fileSync" and "fileSyncState", true.
  bool getFileSyncPrefValIfExists(std::string& out);
  // Whether the preferences view is to show its controls disabled: the panel
  // frozen or masked, no cloud listed, the panel off, or the sign-in work not
  // started.
  bool isFilesPreferencesDisabled();
  // Whether `cloudId` is a cloud of the cloud model's list; the empty id is
  // none.
  bool isKnownCloud(const std::string& cloudId);
  // Sends every listed cloud's preferences to the UI applet
  // ("PreferencesData"). No message path calls it.
  void SendCloudPreferencesToUI();

 private:
  friend class PreferencesTestAccess;

  // "ShowingPreferences" and "CreatePrefsView": send the preferences view of
  // the active cloud to the UI applet; "Success".
  AppletMessageOutput ShowingPreferences(const std::string& xmlData);
  AppletMessageOutput CreatePrefsView(const std::string& xmlData);
  // "HandlePrefMessagesFromUI": one preference action of the UI applet
  // ("//userAction" with "//value" and "//cloudID"). "Failure" for a payload
  // that is not XML or lacks one of the three, and for a cloud that is not
  // listed when the action concerns it; else "Success".
  AppletMessageOutput HandlePrefMessagesFromUI(const std::string& xmlData);
  // "TurnFileSyncOn" of another applet ("/filePrefs/source",
  // "/filePrefs/cloudId", the active cloud when empty): turns the cloud's
  // sync on; "Succcess". A payload that is not XML, or a cloud that is not
  // listed, changes nothing: "Failure".
  AppletMessageOutput TurnFileSyncOn(const std::string& xmlData);
  // "GetFileSyncPref" of another applet ("//cloudId", the active cloud when
  // empty or unreadable): the built reply "<filePrefs><fileSync/></filePrefs>"
  // holding the cloud's stored sync status ("" when the store has none, for
  // instance for a cloud that is not listed or before the sign-in).
  // "Failure" only when the reply cannot be built.
  AppletMessageOutput GetFileSyncPref(const std::string& xmlData);

  // The "ShowingPreferences" payload, or with the transfer options the
  // "CreatePrefView" payload, for the cloud (the active one).
  std::string buildPreferencesView(const std::string& cloudId, bool withTransferOptions);
  // The parent folder of the cloud's sync folder; "" while the preferences
  // are disabled or the location is unknown.
  std::string syncLocationForView(const std::string& cloudId);
  // Sends a preferences payload synchronously to the UI applet.
  void sendPreferencesToUI(const std::string& message, const std::string& xmlData);

  // Hooks of the job lifecycle, which fills them: turning a cloud's sync on
  // (enableSync with the resume and open-folder flags clear) or off
  // (disableSync with the pause flag clear and the forget-job flag set) for
  // a listed cloud; a null `trigger` makes the change silent. They do
  // nothing until then. Virtual so that tests can watch them.
  virtual void enableSyncFromPreferences(const std::string& cloudId, const char* trigger);
  virtual void disableSyncFromPreferences(const std::string& cloudId, const char* trigger);
  // Sends the stored transfer rates to the engine (the folder manager's
  // saveUserPreferecesToKestrun; engine/ProcessorTransferRates.cpp). Virtual
  // so that tests can watch it.
  virtual void sendTransferRatesToEngine();
  // Whether the cloud model records the error screen as the cloud's own
  // error kind. Virtual so that tests can stand in a kind.
  virtual bool cloudShowsErrorScreen(const std::string& cloudId);

  // ==== UI session and panel lifecycle (ui/ProcessorUISession.cpp,
  // ui/ProcessorPanelLifecycle.cpp, ui/ProcessorPanelPredicates.cpp; the
  // session's order and its flags and instances are the UISession's,
  // ui/UISession.*, reached through core/ProcessorUISessionServices.*) ======
  // The UI applet's start ("Init", answered by the "INIT" view) and quit, the
  // panel's visibility, the engine process's launch and end, freezing during
  // a sync-package install, shut-down, and the readiness predicates. Any
  // thread; the flags are atomics, the instance ids and the view records are
  // under their leaf locks, and no lock is held across a send.
 public:
  // signInTasksDone and engineRunning and neither panelFrozen nor
  // panelMasked nor isPanelUIHidden(); the last asks the container
  // synchronously and only when every other test passed.
  bool isPanelOperational();
  // True when signed in, the engine runs and the panel is not frozen; else
  // false with the first failing test's id and text in the two outputs.
  bool isTessalyOperationalEx(std::string& errorId, std::string& errorText);
  // panelMasked; else with private clouds no available cloud; else the panel
  // not enabled in the user context.
  bool isTessalyMasked();
  // Asks the container "IsPanelHidden" synchronously; an answer of exactly
  // "true" hides the panel, any other leaves it to the user-context flag.
  // Virtual so that tests can answer for the container.
  virtual bool isPanelUIHidden();
  bool isUIInitialized() const { return uiFlags.uiInitialized; }
  // Whether `instanceId` is the id of a UI applet that sent "Init" and has
  // not quit since; the removal changes nothing for an unknown id.
  bool isViewCreatedForInstance(const std::string& instanceId) { return uiSession.hasInstance(instanceId); }
  void removeInstanceReferenceFromViewList(const std::string& instanceId) {
    uiSession.removeInstance(instanceId);
  }
  // Hold and release the panel around a sync-package install or update:
  // while frozen it is not operational. Both return true.
  bool freezePanel();
  bool unFreezePanel();
  // Hides the status bar and forgets the cloud's view (undefined, no space)
  // and the view last sent for it; takes the pin down.
  void resetStateOnCloudSwitch(const std::string& cloudId);

 private:
  friend class UISessionTestAccess;
  friend class ProcessorUISessionServices;

  // The "INIT" payload; clears uiQuitSeen when it reports on the wait for
  // the active cloud (UISession::initView).
  std::string InitUI() { return uiSession.initView(); }
  // Forgets the view state last sent for every listed cloud and sends the
  // views again.
  void handleReload();
  // Shows again every stored sync-folder dialog; true when one was shown.
  bool showAnyPendingModalDialog();
  // With the global error screen up, sends it again and returns true.
  bool isAnyGlobalErrorPresent();
  // Pauses the active cloud's running job (in memory) when the preference
  // "MirlOptimisationPref" is "off".
  void MirlProcessOptimisationOnQuit();
  // The listed clouds' ids, in ascending order.
  std::vector<std::string> listedCloudIds();
  // Sets each cloud's three dialog-shown entries to false and its view last
  // sent to {0, 0, 0}.
  void forgetDialogsAndViewsSent(const std::vector<std::string>& cloudIds);

  // Shows the stored sync-package screen again (syncpackage/ProcessorSyncPackage.cpp).
  void updateUIStateForSyncPackageInstallUpdate();
  // The sync-error dialogs (dialogs/ProcessorSyncErrorDialogs.cpp).
  void ShowFolderMissingDialog(std::string name, std::string location, const std::string& cloudId,
                               const std::string& reason);
  void ShowFolderCreationFailedDialog(std::string name, std::string location, const std::string& cloudId,
                                      const std::string& reason);
  void ShowFolderRestoreFailedDialog(std::string name, std::string location, const std::string& cloudId,
                                     const std::string& reason);

  // ==== Sign-in, user context and sign-out (signin/ProcessorSignIn.cpp,
  // signin/ProcessorSignInWorkflow.cpp, context/ProcessorUserContext.cpp,
  // context/ProcessorSignOutAndVisibility.cpp) ================================
  // The engine's authentication answers, the post-sign-in step that waits for
  // the container's "SignInComplete", the sign-in workflow that prepares the
  // user's store, folders, clouds and first job, and the sign-out that undoes
  // it. The generation, the profile, the bucket id, the wait and the
  // workflow's order are the SignInFlow's (signin/SignInFlow.*), reached
  // through core/ProcessorSignInServices.*. Any host thread.
 public:
  // The sign-in workflow: profile, store, folders, cloud events, jobs,
  // migration of the sync preference, observers and the active cloud's job.
  void performTaskAfterSignInComplete();
  // Sends the engine's observer registration. True.
  bool registerObserversWithKestrun();
  // Gives every listed cloud its default per-cloud entries.
  void initializeAllStructures();
  // Restores every listed cloud's per-cloud entries to their defaults; with
  // `alsoJobEnableOnCreate` empties jobEnableOnCreateMap too.
  void resetAllStructures(bool alsoJobEnableOnCreate);
  // A copy of the signed-in user's profile (empty before the workflow).
  VantrelUserProfileData getUserProfile() { return signInFlow.userProfile(); }
  std::string getBucketId() { return signInFlow.bucketId(); }
  bool isSignInTasksDone() const { return signInFlags.signInTasksDone; }

 private:
  friend class SignInTestAccess;
  friend class ProcessorSignInServices;

  // Engine authentication.
  AppletMessageOutput handleAuthStatus(const std::string& xmlData);
  bool handleAuthStatusGranted(const std::string& xmlData);
  bool processAuthResponse(YarrowUtils::XMLParser2& document);
  bool sendGetBucketIdRequestToKestrun(const std::string& userId);
  void resumeJobsFailedDueToAuthError();
  // Runs once per sign-in: waits at most maxTimeToWaitForSignInComplete for
  // "SignInComplete", then the workflow (SignInFlow::postSignIn). True.
  bool postProcessAfterSignIn();
  // The current sign-in generation (SignInFlow::generation).
  uint64_t currentSignInGeneration() { return signInFlow.generation(); }
  // The first step of "SigningOut" and "SignedOut": ends the current sign-in
  // (a new generation) and clears signInTasksDone, so that a workflow still
  // running changes nothing more.
  void beginSignOut();
  // Forgets the job state of the sign-in that ended: the conflict-retry
  // count and the destructions still awaited.
  void forgetJobStateOfSignIn();
  // Sends the notification service's migration registration.
  void registerObserversWithWQM();
  static void addObserveNode(YarrowUtils::XMLParser2& document, void* parent, const std::string& type,
                             const std::string& attributeName = std::string(),
                             const std::string& attributeValue = std::string());
  // Steps 10 of the workflow: the sync-preference migration; nothing is
  // stored once the sign-in `generation` has ended.
  void migrateSyncPreference(bool currentUserHasData, bool migratedUser, uint64_t generation);
  // Empties the per-user maps the workflow and the sign-out clear.
  void clearJobAndStatusState();
  // Tells the UI applet whether to show the private-cloud feature.
  void sendPrivateCloudFeatureToUI();
  // Returns the sign-in to signed out: clears postSignInStarted,
  // signInCompleteReceived, bucketId and panelUIHidden, ends a wait for
  // "SignInComplete" without its workflow, and takes the signed-out user
  // back from the components (the profile, the store's current user, the
  // job manager's profile, the job state of the sign-in and a switch of the
  // active cloud not yet stored).
  void endSignIn();

  // The global error screen (dialogs/ProcessorSyncErrorDialogs.cpp).
  void showGlobalErrorScreen();
  // Destroys the engine observer (engine/ProcessorEngineLookups.cpp).
  bool unRegisteringObserversFromKestrun();
  // Broadcasts the cloud list to other applets while the panel is
  // operational (requests/ProcessorSyncStatusRequests.cpp).
  bool broadcastUpdatedCloudsList();
  // Asks the engine again for the transfer rates (with `preferences`) and
  // the quota of `cloudId` when its sync is on, or of every cloud with a job
  // for an empty id (engine/ProcessorCloudListUpdates.cpp). True.
  bool refreshAllInfoFromKestrun(bool preferences, const std::string& cloudId);
  // Opens the cloud's sync folder, or a folder inside it
  // (engine/ProcessorEngineLookups.cpp).
  bool openOVFolder(std::string cloudId, std::string path);

  // ==== Job lifecycle and answers to job requests (JobLifecycle,
  // panel/engine/JobLifecycle.*; forwarders in engine/ProcessorJobLifecycle.cpp,
  // folder forwards in engine/ProcessorFolderForwards.cpp) ====================
  // At most one engine job per cloud: creating, enabling ("on"), pausing
  // ("paused"), turning off and destroying them, and the engine's answers.
  // Each operation forwards to the job lifecycle, which owns the job maps
  // and their locks. Any thread.
 public:
  // (cloud id, target parent folder) of each pending sync-folder move.
  using FolderMoveList = ::FolderMoveList;

  // Turns the cloud's sync on (resume = the "Resume" action, else "TurnON"):
  // preference "on", the enable request for a cloud with a job, else a job
  // creation with the enable wish. A null `trigger` makes the change silent.
  // False only when a pending sync-folder move failed.
  bool enableSync(bool resume, const char* trigger, const std::string& cloudId, bool openFolderWhenEnabled);
  // Pauses (`pause`) or turns off the cloud's sync: preference "paused" or
  // "off" (unless silent), the disable request for a paused cloud with a
  // job, the destroy request when turning off (the entry forgotten with
  // `forgetJob`, else kept with its state). True.
  bool disableSync(bool pause, const char* trigger, const std::string& cloudId, bool forgetJob);
  // Requests the cloud's job, enabled or paused once the engine confirms it;
  // an empty request id makes a fresh one. A cloud with a job is enabled or
  // paused instead (nothing when already as wished). False when the panel
  // is not operational or the create request could not be sent.
  bool createAndEnableJobForCloudId(const std::string& cloudId, bool enable, std::string requestId);
  // Requests the cloud's job as its stored sync status says ("on" enabled,
  // "paused" paused); another status refreshes its view; none does nothing.
  void createJobForCloudId(const std::string& cloudId);
  // Destroy requests, each with a fresh request id, for `cloudId` (when not
  // empty) and every other listed cloud. The job map is not touched.
  void destroyAllJobsForceFully(const std::string& cloudId);
  // Turns every job off (the entries keep their state; emptied with
  // `forgetJobs`). Whether there was any job.
  bool destroyAllJobs(const bool& forgetJobs);
  // Destroys every job, waits up to 2 s for the engine, and requests each
  // former entry's job again with its state.
  void resumeAllExistingJobs();
  // Once the panel is operational: observers, per-cloud reset, preferences,
  // every job destroyed and the active cloud's job requested by its stored
  // preference, then the active cloud broadcast.
  void initializeSyncOperations();
  // At launch: with the preference "MirlOptimisationPref" "off" and the
  // given sync preference "on", re-enables the active cloud's job.
  void MirlProcessOptimisationOnLaunch(std::string syncPreference);
  // The enable-failure lists: kind ("connectivity", "unauthorized",
  // "generic") to clouds; a list exists only while it holds a cloud.
  void addErrorTypeAndCloudIdInFailureList(const std::string& errorType, const std::string& cloudId);
  void removeCloudIdFromFailuresListIfInAny(const std::string& cloudId);

  // Answers the other applets' waiting set-sync requests of `type` about
  // `cloudId` after the engine's answer for it (`failed`: the engine refused
  // the enable), and sends the notice "vovc.files.updatePreferences"
  // (requests/ProcessorSyncStatusRequests.cpp).
  void sendResponseToExternalPP(RequestType type, bool failed, const std::string& cloudId);
  void sendUpdatePrefResponse(const std::string& cloudId, const std::string& sync);
  // Forgets the waiting set-sync requests unanswered (at sign-out).
  void clearPendingSyncStatusRequests();
  // Tells the UI applet that the switch to the cloud is complete
  // (engine/ProcessorCloudListUpdates.cpp).
  void sendUpdateActiveCloudCompleted(const std::string& cloudName, const std::string& cloudId);
  // The folder manager's handleFailureInMoveOpr.
  bool handleFailureInMoveOpr(const std::string& cloudId);

  // The job lifecycle's outstanding requests (JobLifecycle, same names):
  // listing a request before it goes out and taking it off when it could
  // not be sent; the per-cloud waits for confirmed destructions on
  // platform::CurrentClock(); forgetting them all at sign-out.
  bool expectJobAnswer(const std::string& message, const std::string& xmlData);
  void withdrawJobRequest(const std::string& message, const std::string& xmlData);
  bool waitForJobsDestroyed(const std::set<std::string>& cloudIds, platform::Clock::duration bound);
  bool areJobsDestroyed(const std::set<std::string>& cloudIds);
  void clearOutstandingJobRequests();

 private:
  friend class JobLifecycleTestAccess;
  friend class ProcessorFolderServices;
  friend class ProcessorCloudListServices;
  friend class ProcessorJobLifecycleServices;

  // Each forwards to the FolderManager operation named in its comment
  // (engine/ProcessorFolderForwards.cpp). Virtual so that tests can stand in
  // a pending move.
  // FolderManager::isMoveOprPendingForCurrentUser.
  virtual bool isMoveOprPendingForCurrentUser(const std::list<std::string>& cloudIds, FolderMoveList& moves);
  // FolderManager::onOVFFolderMoveOpr with requestedByUser false.
  virtual bool onOVFFolderMoveOpr(FolderMoveList& moves);
  // FolderManager::setCustomFolderIconAsOnline / setCustomFolderIconAsOffline
  // and FSUIManager::createFavorite.
  virtual bool setCustomFolderIconAsOnline(const std::string& path);
  virtual bool setCustomFolderIconAsOffline(const std::string& path);
  virtual bool createFavorite(const std::string& path, const std::string& cloudId);

  // ==== Engine status intake, view state, view updates, quota and progress
  // (engine/ProcessorEngineStatus.cpp, engine/ProcessorViewUpdates.cpp; the
  // view state is the concern object ViewState, panel/view/) ===================
  // The engine's status, quota and progress messages become each cloud's
  // display record and, for the active cloud, the status bar, tray icon, pin
  // and "UPDATE_VIEW" of the panel. Any host thread.
 public:
  // Takes one status of the engine for the cloud: derives its KestrunState
  // through the state handlers, stores the derived view state and acts on it
  // (updateViewState). Called by the status drainer and by the job answers.
  void handleStatusesFromKestrun(const std::string& cloudId, MajorState major, MinorState minor,
                                 const std::string& statusXml);
  // The view state's (panel/view/ViewState.h). Callers outside the status
  // path pass KestrunStateNone and "".
  bool updateViewState(std::string cloudId, KestrunState state, const std::string& statusXml) {
    return viewState.updateViewState(std::move(cloudId), state, statusXml);
  }
  // Asks the engine for the cloud's status with the instance id. True.
  bool getSyncStatus(const std::string& cloudId);
  void setPinStatus(bool show) { viewState.setPinStatus(show); }
  void sendPinStatusToUI(bool show) { viewState.sendPinStatusToUI(show); }
  // Whether the container's tray icon is the "sync" one ("CurrentNotificationIcon"
  // answered exactly "0").
  bool isCurrentOVIconTypeSyncing();

  // Requests the cloud's quota; for an empty id the quota of every cloud with
  // a job. True.
  bool getQuotaInfo(const std::string& cloudId);
  void updateQuotaStrings(const std::string& cloudId) { viewState.updateQuotaStrings(cloudId); }
  void updateView(std::string cloudId) { viewState.updateView(std::move(cloudId)); }
  void SendFilesyncStatusMessage(const std::string& cloudId) { viewState.sendFilesyncStatus(cloudId); }
  std::string encode(const std::string& text) { return ViewState::encode(text); }
  ViewState& getViewState() { return viewState; }

  // While operational, asks the host whether it is online; offline shows the
  // no-network alert and the offline tray icon and returns true
  // (StatusBarActions::showNoInternetScrimIfOffline,
  // statusbar/ProcessorStatusBarActions.cpp).
  bool showNoInternetScrimIfOffline();

 private:
  friend class EngineStatusTestAccess;

  // Empties the status queue for the current sign-in generation; a drainer
  // that runs goes on and keeps the queue's flag.
  void emptyStatusQueue();

  // The folder manager's onSignOut for the signed-out user's clouds.
  bool hideUserFoldersOnSignOut(const std::map<std::string, std::string>& clouds);

  // ==== Sync-error dialogs and engine look-ups (dialogs/ProcessorSyncErrorDialogs.cpp,
  // engine/ProcessorEngineLookups.cpp) =========================================
  // Each forwards to its concern object: the modal sync-error dialogs and
  // the global error screen (SyncErrorDialogs), and the engine's URL, path,
  // menu and observer look-ups with the error-details clicks (EngineLookups).
  // The other operations of both (ShowFolder*Dialog, showGlobalErrorScreen,
  // openOVFolder, unRegisteringObserversFromKestrun and the handlers) are
  // declared with their callers above. Any thread.
 public:
  void showCleanUpFailedDialogAfterMove(const std::string& location);
  bool onMoveOprError(const std::string& cloudId, const std::string& answer, const std::string& errorType,
                      const std::string& location, const std::string& name);
  bool handleRestoreOnMoveError(const std::string& cloudId, bool moveFailure, bool restartThisCloudOnly);
  bool openOVWebSite(const std::string& cloudId, const std::string& action);
  bool openViewArchieveLink(const std::string& cloudId);
  SyncErrorDialogs& getSyncErrorDialogs() { return syncErrorDialogs; }

 private:
  friend class ProcessorDialogServices;
  friend class SyncErrorDialogsTestAccess;

  ProcessorDialogServices dialogServices{*this};
  SyncErrorDialogs syncErrorDialogs{dialogServices,
                                    {folderMissingDialogs, folderCreationFailedDialogs,
                                     folderRestoreFailedDialogs, pendingDialogs, globalErrorShown}};
  ProcessorLookupServices lookupServices{*this};
  EngineLookups engineLookups{lookupServices};
};
