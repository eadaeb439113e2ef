// Small XML helpers of the simulated host.
#pragma once

#include <pugixml.hpp>
#include <string>

namespace simhost {

// The node with its subtree as compact markup, without declaration.
std::string CompactXml(const pugi::xml_node& node);

}  // namespace simhost
