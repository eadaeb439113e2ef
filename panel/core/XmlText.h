// The text a query selects in a parsed payload, for the handlers that read
// single values out of the messages they receive.
#pragma once

#include <string>

#include "utils/xml/XMLParser2.h"

namespace PanelXml {

// The text of the first node `query` selects in `document` (below `context`
// when given); "" when nothing matches.
inline std::string TextOf(YarrowUtils::XMLParser2& document, const char* query, void* context = nullptr) {
  std::string value;
  document.stringValueForXQuery(query, value, context);
  return value;
}

}  // namespace PanelXml
