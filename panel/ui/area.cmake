# The panel's UI applet: messages to it and its launch.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorUISession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorUIContainerHandlers.cpp)
tessaly_add_test(panel_ui_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorUI_test.cpp
  LIBS panel)
