# The sync-error dialogs.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSyncErrorDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyncErrorDialogs.cpp)
tessaly_add_test(panel_dialogs_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SyncErrorDialogs_test.cpp
  LIBS panel)
tessaly_add_test(panel_dialogs_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SyncErrorDialogs_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
