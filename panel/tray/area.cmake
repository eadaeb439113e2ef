# Clicks on the panel's tray notifications, the error details and the web
# links.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TrayClicks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorTrayClicks.cpp)
tessaly_add_test(panel_tray_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrayClicks_test.cpp
  LIBS panel)
