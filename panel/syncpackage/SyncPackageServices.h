// What the sync-package screens need of the panel's message processor.
//
// The processor implements this interface and hands it to the
// SyncPackageScreens it owns. Every operation may be called from any host
// thread, several at once, and never while the screens hold their lock; the
// sends block until the host's send callback returns.
#pragma once

#include <memory>
#include <string>
#include <vector>

class DisplayData;
class MessageObject;
class NotificationIconData;

// The installed-products database as the version queries of the engine's
// package ask it: the two questions of the panel-side adapter they use. One
// object is one read-only session, used by one thread.
class InstalledProductQueries {
 public:
  virtual ~InstalledProductQueries() = default;

  // The installed versions of the product `code` on `platform` with
  // `language` ("" for any); empty when none or on failure.
  virtual std::vector<std::string> versionsInstalledInLanguage(const std::string& code,
                                                               const std::string& language,
                                                               const std::string& platform) = 0;
  // The "BuildVersion" of that product version; "" when none or on failure.
  virtual std::string getInstalledBuildVersion(const std::string& code, const std::string& version,
                                               const std::string& platform) = 0;
};

class SyncPackageServices {
 public:
  virtual ~SyncPackageServices() = default;

  // --- The panel ---------------------------------------------------------------

  // The localized texts of the screens (read only; loaded at start-up).
  virtual const DisplayData& displayData() = 0;
  // Hold the panel while the engine's package is installed or updated, and
  // release it when the engine is ready.
  virtual void freezePanel() = 0;
  virtual void unFreezePanel() = 0;
  // Whether the panel is on screen, and whether the UI applet has started.
  virtual bool panelVisible() = 0;
  virtual bool uiInitialized() = 0;
  // The active cloud's id; "" when there is none.
  virtual std::string activeCloudId() = 0;
  // Opens the cloud's sync folder.
  virtual void openSyncFolder(const std::string& cloudId) = 0;

  // --- Sending -------------------------------------------------------------------

  // Sends `message` with `payload` to the applet `targetId` `targetVersion`
  // (asynchronously when `async`); the reply ("" for an asynchronous send).
  virtual std::string sendToApplet(const std::string& targetId, const std::string& targetVersion,
                                   const std::string& message, const std::string& payload, bool async) = 0;
  // Sends a prepared message through the applet, which fills its empty
  // source fields; the reply.
  virtual std::string sendMessage(MessageObject& message) = 0;

  // --- The business-logic container ------------------------------------------------
  // Nothing is sent before the container client is made.

  virtual void changeNotificationIcon(NotificationIconData& icon) = 0;
  // Hands `url` to the container, which opens it through the identity
  // service.
  virtual void launchJumpUrl(const std::string& url) = 0;
  // Asks the container to show its proxy dialog.
  virtual void showProxyDialog() = 0;

  // --- The installed-products database ------------------------------------------------

  // A new read-only session of the installed-products database; never null
  // (a session that could not be opened answers every query empty).
  virtual std::unique_ptr<InstalledProductQueries> openInstalledProducts() = 0;
};
