// The handlers of the container's menu of the panel, served by the menu
// (menus/PanelMenus.h).
#include "panel/core/TessalyBLMessageProcessor.h"

AppletMessageOutput TessalyBLMessageProcessor::GetMenuList(const std::string& /*xmlData*/) {
  return AppletMessageOutput(panelMenus.menuList());
}

AppletMessageOutput TessalyBLMessageProcessor::ContainerMenuItemClicked(const std::string& xmlData) {
  panelMenus.itemClicked(xmlData);
  return AppletMessageOutput::Constant("Success");
}
