# Preferences through the host's preferences applet, the preference state,
# the preferences views and the preference requests.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferenceState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferenceViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferenceHandlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferenceHooks.cpp)
tessaly_add_test(panel_prefs_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferences_test.cpp
  LIBS panel)
tessaly_add_test(panel_prefs_state_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferenceState_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferenceViews_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferenceHandlers_test.cpp
  LIBS panel)
tessaly_add_test(panel_prefs_concurrency_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorPreferences_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
