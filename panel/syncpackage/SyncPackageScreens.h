// The install and update screens of the sync engine's package.
//
// The host reports each step of the package's install or update
// ("FinalizeSyncWorkflow"): the panel is frozen and the UI applet shows one of
// five screens ("Waiting", "SelfUpdate", "AutoUpdate", "Progress", "Error"),
// with a pin badge on the panel and the tray icon where the step needs the
// user. The last screen is kept, so that a restarted UI applet is shown it
// again. When the engine is ready ("InitSyncWorkflow") the panel is released
// and the screen taken down. The screens' button and link, the proxy dialog,
// the asynchronous analytics sender and the version queries of the installed
// package live here too.
//
// Threads: any host thread, several at once. `mutex` (a leaf) guards the
// state, the stored screen and the event map; it is held only to read or
// change them, never across a call of the services.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "applet/message/MessageObject.h"
#include "panel/syncpackage/SyncPackageServices.h"

class SyncPackageScreens {
 public:
  // The state with no screen, also the state at start-up.
  static constexpr int32_t kNoScreen = 7;

  // `services` is the processor that owns this object; it must outlive it.
  explicit SyncPackageScreens(SyncPackageServices& services) : services(services) {}

  SyncPackageScreens(const SyncPackageScreens&) = delete;
  SyncPackageScreens& operator=(const SyncPackageScreens&) = delete;

  // Fills the map of the host's event types to states: "Waiting" 0,
  // "Install-Start" 1, "Install-Progress" 2, "Install-Error" 3,
  // "Update-Start" 4, "Update-Error" 5, "Update-Progress" 6.
  void initializeSyncPackageStateMapper();

  // --- Handlers ---------------------------------------------------------------

  // "FinalizeSyncWorkflow": freezes the panel unless "//data/freezepanel" is
  // "false", then builds, stores and sends the screen of "//data/eventType"
  // and keeps its state. False ("Undefined") for a payload that does not
  // parse or an event type that is not mapped (the freeze has happened by
  // then); true ("Success") otherwise, also without "selfupdate" or
  // "eventType" (nothing else changes then).
  bool finalizeSyncWorkflow(const std::string& xmlData);
  // "InitSyncWorkflow": releases the panel, takes the screen down
  // ("HideCurrentScreen") and forgets it, and clears the badge.
  void initSyncWorkflow();
  // "OnRetryUpdateButtonClick": asks the applications panel to install the
  // engine's package silently, reports the click and shows the "AutoUpdate"
  // screen. The state is kept.
  void onRetryUpdateButtonClick();
  // "OnLearnMoreLinkClick": opens the localized learn-more page through the
  // container (only a web address) and reports the click.
  void onLearnMoreLinkClick();
  // "OnOpenFolderButtonClick": opens the active cloud's sync folder, if any.
  void onOpenFolderButtonClick();
  // "ShowProxyDialog": asks the container for its proxy dialog. Nothing of
  // the message is logged or passed on.
  void showProxyDialog();

  // --- Screens ----------------------------------------------------------------

  // Builds the screen payload (the elements with an empty text left out) and
  // stores it as the last screen.
  void setSyncPackageInstallUpdateErrorXMLForUI(const std::string& screen, const std::string& header,
                                                const std::string& desc, const std::string& primaryButtonText,
                                                const std::string& primaryButtonHandler, bool showSpinner,
                                                bool showError, const std::string& hyperlinkText,
                                                const std::string& progressText);
  // Sends the stored screen ("ShowSyncPackageInstallUpdateErrorScreen") when
  // there is one and the UI applet has started.
  void sendSyncPackageInstallUpdateErrorXMLtoUI();
  // Shows the stored screen again, with its badge, by the current state
  // (after the UI applet's "Init").
  void updateUIStateForSyncPackageInstallUpdate();
  // The state afterwards is kNoScreen, the badge cleared and the stored
  // screen forgotten.
  void resetSyncPackageScreenParams();
  // Whether the stored screen shows the spinner; false without one.
  bool isSyncPackageUpdateRunning();
  // True only for the error "AdminPrivilegeFailed".
  static bool canStopSyncPackageInstallOrUpdate(const std::string& error);

  // The current state and the stored screen payload ("" for none).
  int32_t syncPackageState();
  std::string syncPackageScreenXml();

  // --- Pin ----------------------------------------------------------------------

  // Shows the pin `type` and, while the panel is not on screen, the tray
  // icon "badge" (for "showBadge") or "syncerror".
  void setPinStatusOnUI(const std::string& type);
  // Clears the "showBadge" pin and sets the tray icon "normal".
  void resetPinStatusOnUI();
  // Sends "SetPinStatus" for the pin `type`; showing it is skipped while the
  // panel is on screen.
  void setPinStatus(const std::string& type, bool show);

  // --- Sending --------------------------------------------------------------------

  // Sends one message to the panel's UI applet once it has started; true.
  bool sendUpdateMessageToUI(const std::string& message, const std::string& payload, bool isAsync);
  // The same for a prepared message (sent as a copy addressed to the UI
  // applet; an empty payload becomes "<xmldata></xmldata>").
  bool sendUpdateMessageToUI(const MessageObject& message);
  // Sends the analytics event `eventCode` with one attribute per entry, in
  // key order, asynchronously in its event and its ingest form.
  void sendAnalytics(const std::string& eventCode, const std::map<std::string, std::string>& attributes);
  // A synchronous message to the home-experience applet "ZOR_UIX" "1.0"; its
  // reply.
  std::string sendSyncMessageToZOR(const std::string& message, const std::string& payload);
  // Sends `message` to the host's core; its reply.
  std::string sendMessageToCore(const MessageObject& message);

  // In `text`, replaces the first `placeholder` with `value`; false, `text`
  // unchanged, when it holds none.
  static bool getModifiedLocString(std::string& text, const std::string& placeholder,
                                   const std::string& value);

  // --- The installed engine package ----------------------------------------------

  // out := the highest installed version of the engine's package ("KEST" on
  // "osx10", any language); false, `out` untouched, when none is installed.
  bool getSyncPackageHighestInstalledVersion(std::string& out);
  // out := "Orvane Sync " and the build version of that version; false,
  // `out` untouched, without an installed version or build version.
  bool getSyncPackageNameVersionString(std::string& out);

 private:
  // The state of the event type; false when it is not mapped.
  bool stateOfEvent(const std::string& eventType, int32_t& state);
  // The screen payload of setSyncPackageInstallUpdateErrorXMLForUI.
  static std::string BuildScreen(const std::string& screen, const std::string& header,
                                 const std::string& desc, const std::string& primaryButtonText,
                                 const std::string& primaryButtonHandler, bool showSpinner, bool showError,
                                 const std::string& hyperlinkText, const std::string& progressText);
  // Sends the screen payload `xml` when it is not empty and the UI applet
  // has started.
  void sendScreen(const std::string& xml);

  SyncPackageServices& services;

  std::mutex mutex;
  std::map<std::string, int32_t> syncPackageStateMap;
  int32_t state = kNoScreen;
  std::string screenXml;
};
