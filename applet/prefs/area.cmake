# The client of the host's preferences applet and local configuration.
target_sources(applet PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrefsManagerWrapper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsRequest.cpp)
tessaly_add_test(applet_prefs_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrefsManagerWrapper_test.cpp
  LIBS applet)
