// The panel's handler table: every message name the panel serves, its map
// and its handler, in the order of registration. The handlers live in the
// files of their concerns; a new handler is one row here.
#include "panel/core/TessalyBLMessageProcessor.h"

namespace {

using Processor = TessalyBLMessageProcessor;
using Row = Processor::HandlerRow;

// A handler that takes the payload text (the base's mFunctionMapper).
constexpr Row Payload(const char* name, AppletMessageOutput (Processor::*handler)(const std::string&)) {
  return Row{name, handler, nullptr};
}
// A handler that takes the whole message (mFunctionMessageObjectMapper).
constexpr Row Message(const char* name, AppletMessageOutput (Processor::*handler)(const MessageObject&)) {
  return Row{name, nullptr, handler};
}

}  // namespace

const std::vector<Processor::HandlerRow>& TessalyBLMessageProcessor::HandlerTable() {
  static const std::vector<Row> table = {
      Payload("UserContextData", &Processor::UserContextData),
      Message("vovc.app.GetActiveCloudRequest", &Processor::GetActiveCloudRequest),
      Message("vovc.app.ChangeActiveCloudRequest", &Processor::ChangeActiveCloudRequest),
  };
  return table;
}

bool TessalyBLMessageProcessor::registerHandlers() {
  bool all = true;
  for (const Row& row : HandlerTable()) {
    const bool added = row.payloadHandler != nullptr
                           ? registerPayloadHandler<Processor>(row.name, row.payloadHandler)
                           : registerMessageObjectHandler<Processor>(row.name, row.messageHandler);
    all = all && added;
  }
  return all;
}
