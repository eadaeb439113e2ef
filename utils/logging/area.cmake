target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Logging.cpp)
tessaly_add_test(utils_logging_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Logging_test.cpp
  LIBS utils)
tessaly_add_compile_check(utils_logging_values ${CMAKE_CURRENT_LIST_DIR}/Logging_compile_check.cpp)
