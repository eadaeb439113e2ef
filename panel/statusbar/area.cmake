# Status-bar actions, the no-internet scrim and the sync-folder move dialogs.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorStatusBarActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusBarActions.cpp)
tessaly_add_test(panel_statusbar_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StatusBarActions_test.cpp
  LIBS panel)
tessaly_add_test(panel_statusbar_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StatusBarActions_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
