# The container's menu of the panel.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorMenus.cpp)
