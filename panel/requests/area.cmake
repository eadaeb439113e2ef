# Requests of other applets.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExternalRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorActiveCloudRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSyncStatusRequests.cpp)
tessaly_add_test(panel_requests_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ExternalRequests_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorActiveCloudRequests_test.cpp
  LIBS panel)
tessaly_add_test(panel_requests_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExternalRequests_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
