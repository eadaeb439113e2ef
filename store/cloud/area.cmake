# The cloud model: the private-cloud list, the active cloud and the messages
# built from them.
target_sources(store PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OvePrivate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudFeatureData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveCloud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudReconciliation.cpp)
tessaly_add_test(store_cloud_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CloudFeatureData_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OvePrivate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActiveCloud_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CloudMessages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CloudReconciliation_test.cpp
  LIBS store)
tessaly_add_test(store_cloud_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/OvePrivate_concurrency_test.cpp
  LIBS store
  LABELS concurrency)
