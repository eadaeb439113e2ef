# Analytics events through the host's analytics applet.
target_sources(panel PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProcessorAnalytics.cpp)
tessaly_add_test(panel_analytics_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorAnalytics_test.cpp
  LIBS panel)
