# Sources and tests of the utility library's folder-token resolver.
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TokenResolver.cpp)
tessaly_add_test(utils_tokens_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TokenResolver_test.cpp
  LIBS utils)
