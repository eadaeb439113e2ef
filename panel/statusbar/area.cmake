# Status-bar actions, the no-internet scrim and the sync-folder move dialogs.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorStatusBarActions.cpp)
