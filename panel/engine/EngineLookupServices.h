// What the engine look-ups need of the panel's message processor.
//
// The processor implements this interface and hands it to the EngineLookups
// it owns. Every operation may be called from any host thread, several at
// once, and none is called while the look-ups hold a lock. The sends block
// until the host's send callback returns.
#pragma once

#include <cstdint>
#include <string>

#include "applet/container/ContainerDocuments.h"

class EngineLookupServices {
 public:
  virtual ~EngineLookupServices() = default;

  // --- Sync folders ----------------------------------------------------------------

  // The folder manager's: the cloud's sync folder, or the folder `relativePath`
  // inside it (the folder holding it when it is a file), opened in the file
  // browser. Nothing that resolves outside the sync folder is opened, and
  // nothing is run. Whether a folder was opened.
  virtual bool openOVFFolder(const std::string& cloudId) = 0;
  virtual bool openAPathInOVF(const std::string& cloudId, const std::string& relativePath) = 0;

  // --- The engine ----------------------------------------------------------------------

  // The job manager's URL request for `path` and `action`, with the applet's
  // instance id as request id.
  virtual void getURLForJob(const std::string& cloudId, const std::string& action,
                            const std::string& path) = 0;
  // One message to the engine through the command center; false while the
  // processor has no client.
  virtual bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) = 0;

  // --- Web pages -------------------------------------------------------------------------

  // Opens `url` in the default browser with the product's query parameters
  // added (ProcessUtils::OpenURL through the platform's opener, no shell).
  virtual void openURL(const std::string& url) = 0;
  // The container's proxy credentials; false when it has none to give.
  virtual bool getProxyCredentials(ProxyCredentials& credentials) = 0;
  // Opens an identity-service page through the container; the request goes
  // unlogged, as it carries the proxy password.
  virtual void openQAUJumpUrl(QAUJumpUrlData& data) = 0;
  virtual void launchQAUJumpUrl(const std::string& url) = 0;
  // The storage-management page of the user's account.
  virtual void openManageStorageLink() = 0;
  // The localized address of the support page.
  virtual std::string customerSupportLink() = 0;

  // --- Cloud model and analytics ---------------------------------------------------------

  // The active cloud's id; "" when there is none.
  virtual std::string activeCloudId() = 0;
  // The jump-target scope of the cloud's record in the cloud list; "" for a
  // cloud not listed.
  virtual std::string jumpTargetScope(const std::string& cloudId) = 0;
  // An analytics event with only its event code.
  virtual void sendAnalyticsEvent(const std::string& eventCode) = 0;
};
