// Operations of other concerns that the job lifecycle and the engine-status
// path call, neutral until their owners land: each does nothing and answers
// its neutral value.
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

void TessalyBLMessageProcessor::sendResponseToExternalPP(RequestType /*type*/, bool /*failed*/) {}

void TessalyBLMessageProcessor::sendUpdatePrefResponse(const std::string& /*cloudId*/,
                                                       const std::string& /*sync*/) {}
