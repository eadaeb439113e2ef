// The handlers of the engine's answers on the transfer-rate preferences and
// the send of the stored rates; the exchange itself is the folder manager's
// (sync/folders/TransferRatePreferences).
#include "panel/core/TessalyBLMessageProcessor.h"

namespace {

// The exchange's reply as the constant the host is handed.
AppletMessageOutput ConstantReply(const std::string& reply) {
  return reply == "Success" ? AppletMessageOutput::Constant("Success")
                            : AppletMessageOutput::Constant("Failure");
}

}  // namespace

AppletMessageOutput TessalyBLMessageProcessor::UserPreferencesFromKestrun(const std::string& xmlData) {
  return ConstantReply(folderManager.transferRates().UserPreferencesFromKestrun(xmlData));
}

AppletMessageOutput TessalyBLMessageProcessor::saveUserPreferencesResponseFromKestrun(
    const std::string& xmlData) {
  return ConstantReply(folderManager.transferRates().saveUserPreferencesResponseFromKestrun(xmlData));
}

void TessalyBLMessageProcessor::sendTransferRatesToEngine() {
  folderManager.transferRates().saveUserPreferecesToKestrun();
}
