# Preferences through the host's preferences applet.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferenceViews.cpp)
tessaly_add_test(panel_prefs_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferences_test.cpp
  LIBS panel)
