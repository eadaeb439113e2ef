// Operations of other concerns that the UI session and the panel lifecycle
// call. Until their owners build them they do nothing and answer their
// neutral value.
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

bool TessalyBLMessageProcessor::broadcastUpdatedCloudsList() { return false; }

bool TessalyBLMessageProcessor::refreshAllInfoFromKestrun(bool /*preferences*/,
                                                          const std::string& /*cloudId*/) {
  return true;
}
