# Clicks on the panel's tray notifications.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorTrayClicks.cpp)
