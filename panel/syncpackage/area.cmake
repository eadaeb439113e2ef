# The install and update screens of the engine's package.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SyncPackageScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSyncPackage.cpp)
tessaly_add_test(panel_syncpackage_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SyncPackageScreens_test.cpp
  LIBS panel)
tessaly_add_test(panel_syncpackage_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SyncPackageScreens_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
