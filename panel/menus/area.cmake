# The container's menu of the panel.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PanelMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorMenus.cpp)
tessaly_add_test(panel_menus_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PanelMenus_test.cpp
  LIBS panel)
