# The engine's file events: the recently changed files of each cloud and the
# summary tray notification of its local file operations.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileEvents.cpp)
tessaly_add_test(panel_files_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileEvents_test.cpp
  LIBS panel)
tessaly_add_test(panel_files_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileEvents_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
