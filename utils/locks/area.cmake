# Sources and tests of the utility library's locks area.
target_sources(utils PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NativeCriticalSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YarrowEventsIntl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformLock.cpp)
tessaly_add_test(utils_locks_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NativeCriticalSection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventUtils_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlatformLock_test.cpp
  LIBS utils
  LABELS concurrency)
