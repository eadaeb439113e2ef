# Sources and tests of the sync library's view area: the engine and view
# states, the display records, the state handlers, the view texts and their
# number formatters.
target_sources(sync PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CloudDisplayMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyncStateHandlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewTextFormat.cpp)
tessaly_add_test(sync_view_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DisplayData_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SyncStateHandlers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewTextFormat_test.cpp
  LIBS sync)
tessaly_add_test(sync_view_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CloudDisplayMap_concurrency_test.cpp
  LIBS sync
  LABELS concurrency)
