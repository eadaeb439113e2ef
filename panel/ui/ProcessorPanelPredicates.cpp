// Whether the panel is operational, masked or hidden: the tests the engine,
// job and view work and the answers to other applets ask before acting.
#include <string>

#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"

bool TessalyBLMessageProcessor::isPanelOperational() {
  // The container is asked last: its question blocks until it answers.
  return signInFlags.signInTasksDone && uiFlags.engineRunning && !uiFlags.panelFrozen &&
         !signInFlags.panelMasked && !isPanelUIHidden();
}

bool TessalyBLMessageProcessor::isTessalyOperationalEx(std::string& errorId, std::string& errorText) {
  if (!signInFlags.signInTasksDone) {
    errorId = "SignInPending";
    errorText = "User is not signed in";
    return false;
  }
  if (!uiFlags.engineRunning) {
    errorId = "UnresponsivePlugin";
    errorText = "Kestrun is not running";
    return false;
  }
  if (uiFlags.panelFrozen) {
    errorId = "NotOperational";
    errorText = "Self-Update is pending";
    return false;
  }
  return true;
}

bool TessalyBLMessageProcessor::isTessalyMasked() {
  if (signInFlags.panelMasked) return true;
  if (signInFlags.privateCloudsEnabled) return ovePrivate.getAvailableCloudSize() == 0;
  return !signInFlags.panelEnabled;
}

bool TessalyBLMessageProcessor::isPanelUIHidden() {
  PanelLog::kProcessor.info("Inside isPanelUIHidden");
  // The container is addressed with the applet's own version.
  const std::string reply =
      sendSyncMessageToApplet(PeerApplets::kContainer, appletVersion, "IsPanelHidden", appletID);
  if (reply == "true") return true;
  return signInFlags.panelHidden;
}
