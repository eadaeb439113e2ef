# The store manager of filesync.db: schema, upgrades and recovery.
target_sources(store PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncSchema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManagerSchema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManagerRecovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManagerCloudAccessors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManagerRecordAccessors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManagerFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManagerClouds.cpp)
tessaly_add_test(store_db_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManager_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManagerAccessors_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManagerFolders_test.cpp
  LIBS store)
tessaly_add_test(store_db_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileSyncDataManager_concurrency_test.cpp
  LIBS store
  LABELS concurrency)
