// Operations of other concerns that the UI session and the panel lifecycle
// call. Until their owners build them they do nothing and answer their
// neutral value.
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

void TessalyBLMessageProcessor::updateUIStateForSyncPackageInstallUpdate() {}

