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
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "applet/runtime/AppletMessageManager.h"
#include "panel/core/ProcessorStoreServices.h"
// Cloud model
#include "panel/core/ProcessorCloudServices.h"
#include "store/cloud/OvePrivate.h"
#include "sync/view/DisplayData.h"
// Localized strings
#include "panel/localization/PreferencesTexts.h"
// Preference state and views
#include "panel/prefs/PreferencesData.h"

class CmdCntrClient;
class FileSyncDataManager;
class PrefsManagerWrapper;
namespace YarrowUtils {
class XMLParser2;
}  // namespace YarrowUtils
namespace Analytics {
class IngestEvent;
class RQXEvent;
}  // namespace Analytics

class TessalyBLMessageProcessor : public AppletMessageManager {
 public:
  // ---- Lifetime and start-up (core/TessalyBLMessageProcessor.cpp) -----------

  // The process-wide processor, constructed on the first call (once, also
  // when several threads make the first call together) and kept until the
  // bundle is unloaded. Never null.
  static TessalyBLMessageProcessor* GetInstance();

  // The program has exactly one processor, the one of GetInstance; tests
  // build their own, each started once against a fake host. Every processor
  // is served by the one process-wide handler table (its entries name no
  // object, so each runs on the processor that dispatches).
  TessalyBLMessageProcessor();
  ~TessalyBLMessageProcessor() override;

  // Logs "Tessaly initialize", runs the base's initialize (identity and host),
  // registers the handler table (once per process, then the maps are frozen),
  // creates the host-service clients with the applet's own identity, loads
  // its localized texts and opens the local store. Returns 1 when the panel
  // has started (also when the store could not be opened), 0 when the base
  // refused.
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

  // The command-center client, made during initialize with the applet's own
  // identity; null before that.
  CmdCntrClient* getCmdCntrClient() const { return cmdCntrClient.get(); }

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

 private:
  // The work of the one initialize call.
  int32_t start(const char* arguments, const InitializationStructure* init);
  std::once_flag startOnce;
  int32_t startResult = 0;

  // Registers every row of the handler table in the base's maps; false when
  // a name was refused (a name in the table twice). Called once per process.
  static bool registerHandlers();

  // ---- Host-service clients ------------------------------------------------------
  std::unique_ptr<CmdCntrClient> cmdCntrClient;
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
  bool sendMessageToUI(const std::string& message, const std::string& xml, const bool& async);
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

  // State the cloud services read; written by the handlers of the UI start,
  // the user context and the sign-in work on any host thread.
  std::atomic<bool> uiInitialized{false};
  std::atomic<bool> panelEnabled{true};
  std::atomic<bool> privateCloudsEnabled{false};
  std::atomic<bool> panelMasked{false};
  std::atomic<bool> signInTasksDone{false};
  std::atomic<bool> jobCreationPending{false};

  DisplayData displayData;
  // Declared in this order: the model uses the services from its
  // construction on and is destroyed first.
  ProcessorCloudServices cloudServices{*this};
  OvePrivate ovePrivate{cloudServices};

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
  // The preference state; lives as long as the processor.
  PreferencesData& getPreferencesData() { return preferencesData; }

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
  // holding the cloud's stored sync status ("" when the store has none).
  // "Failure" for a cloud that is not listed.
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
  // Hook of the transfer-rate exchange (saveUserPreferecesToKestrun), which
  // fills it: sends the stored rates to the engine. Does nothing until then.
  virtual void sendTransferRatesToEngine();
  // Hook of the cloud model: whether the cloud's own error kind is the error
  // screen. False until the model offers the per-cloud kind for reading.
  virtual bool cloudShowsErrorScreen(const std::string& cloudId);

  PreferencesData preferencesData;
  // Set by the sync-package screens while an install or update holds the
  // panel, and by the sign-in work once it has started for this sign-in.
  std::atomic<bool> panelFrozen{false};
  std::atomic<bool> postSignInStarted{false};
};
