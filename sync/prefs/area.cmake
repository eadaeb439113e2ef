# The panel's preference state, shared by the processor and the folder
# manager.
target_sources(sync PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PreferencesData.cpp)
tessaly_add_test(sync_prefs_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PreferencesData_test.cpp
  LIBS sync)
tessaly_add_test(sync_prefs_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PreferencesData_concurrency_test.cpp
  LIBS sync
  LABELS concurrency)
