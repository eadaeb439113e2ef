# The analytics event records and their XML forms.
target_sources(applet PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AnalyticsEvents.cpp)
tessaly_add_test(applet_analytics_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnalyticsEvents_test.cpp
  LIBS applet)
