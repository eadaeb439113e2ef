// The requests of other applets about the active cloud, answered by the
// cloud model.
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"

AppletMessageOutput TessalyBLMessageProcessor::GetActiveCloudRequest(const MessageObject& request) {
  PanelLog::kProcessor.trace("Inside GetActiveCloudRequest");
  // Whether sign-in is done and whether a job creation is pending is known here, so both are
  // passed along with the request.
  ovePrivate.getActiveCloudRequestHandler(request, signInFlags.signInTasksDone,
                                          jobLifecycle.isJobCreationPending());
  // Says only that the message was handled; the answer itself travels separately.
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::ChangeActiveCloudRequest(const MessageObject& request) {
  PanelLog::kProcessor.trace("Inside ChangeActiveCloudRequest");
  // Passes on the payload alone, without the requester's id or version.
  ovePrivate.changeActiveCloudRequestHandler(request.xmlData);
  return AppletMessageOutput::Constant("Success");
}
