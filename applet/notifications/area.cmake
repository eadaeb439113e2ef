# The request documents of the host's notification service and their JSON
# translation.
target_sources(applet PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WQMRequestHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WQMRequestResponseTranslator.cpp)
tessaly_add_test(applet_notifications_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WQMRequestHelper_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WQMRequestResponseTranslator_test.cpp
  LIBS applet)
