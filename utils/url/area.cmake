# URL query parameters.
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/URLUtils.cpp)
tessaly_add_test(utils_url_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/URLUtils_test.cpp
  LIBS utils)
