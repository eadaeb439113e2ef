# Names of the local sync folders and the moves that put them in place.
target_sources(store PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileSyncUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BucketDigest.cpp)
target_link_libraries(store PUBLIC OpenSSL::Crypto)
tessaly_add_test(store_folders_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileSyncUtils_test.cpp
  LIBS store)
