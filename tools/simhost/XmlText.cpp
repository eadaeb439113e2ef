/*
 * Renders one XML node and its subtree to a string through pugixml.
 */
#include "XmlText.h"

#include <sstream>

namespace simhost {

std::string CompactXml(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

}  // namespace simhost
