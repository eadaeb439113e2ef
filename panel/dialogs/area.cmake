# The sync-error dialogs.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSyncErrorDialogs.cpp)
