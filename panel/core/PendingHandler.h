// Handlers whose work is not built yet. Each is registered in the handler
// table like any other, so its message reaches the processor; it changes
// nothing and answers with the empty reply.
#pragma once

#include <string>

#include "applet/message/AppletMessageOutput.h"
#include "applet/message/MessageObject.h"
#include "panel/core/TessalyBLMessageProcessor.h"

// Defines TessalyBLMessageProcessor::Handler taking the payload text.
#define TESSALY_PENDING_PAYLOAD_HANDLER(Handler)                                           \
  AppletMessageOutput TessalyBLMessageProcessor::Handler(const std::string& /*xmlData*/) { \
    return AppletMessageOutput();                                                          \
  }

// Defines TessalyBLMessageProcessor::Handler taking the whole message.
#define TESSALY_PENDING_MESSAGE_HANDLER(Handler)                                             \
  AppletMessageOutput TessalyBLMessageProcessor::Handler(const MessageObject& /*message*/) { \
    return AppletMessageOutput();                                                            \
  }
