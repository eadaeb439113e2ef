// Operations of other concerns that the job lifecycle calls, neutral until
// their owners land: each does nothing and answers its neutral value.
#include <list>
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

// The panel's readiness without the container's question whether its UI is
// hidden, which the UI session asks.

void TessalyBLMessageProcessor::handleStatusesFromKestrun(const std::string& /*cloudId*/,
                                                          MajorState /*major*/, MinorState /*minor*/,
                                                          const std::string& /*statusXml*/) {}

void TessalyBLMessageProcessor::sendResponseToExternalPP(RequestType /*type*/, bool /*failed*/) {}

void TessalyBLMessageProcessor::sendUpdatePrefResponse(const std::string& /*cloudId*/,
                                                       const std::string& /*sync*/) {}

bool TessalyBLMessageProcessor::registerObserversWithKestrun() { return true; }

void TessalyBLMessageProcessor::resetAllStructures(bool /*alsoJobEnableOnCreate*/) {}
