// Operations of other concerns that the sign-in, the user context and the
// sign-out call. Each does nothing, or answers its neutral value, until its
// own concern provides it.
#include <map>
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

bool TessalyBLMessageProcessor::hideUserFoldersOnSignOut(const std::map<std::string, std::string>& clouds) {
  return folderManager.onSignOut(clouds);
}
