# Sources and tests of the utility library's operating-system queries.
target_sources(utils PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OSUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationArchitectures.cpp)
tessaly_add_test(utils_os_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/OSUtils_test.cpp
  LIBS utils)
