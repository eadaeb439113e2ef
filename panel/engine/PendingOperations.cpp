// Operations of other concerns that the job lifecycle and the engine-status
// path call, neutral until their owners land: each does nothing and answers
// its neutral value.
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

// The host counts as online: no scrim is shown.
bool TessalyBLMessageProcessor::showNoInternetScrimIfOffline() { return false; }
