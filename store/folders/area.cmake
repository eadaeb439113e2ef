# Names of the local sync folders and the moves that put them in place.
target_sources(store PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncUtils.cpp)
tessaly_add_test(store_folders_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileSyncUtils_test.cpp
  LIBS store)
