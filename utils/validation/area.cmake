# Sources and tests of the utility library's validation area.
target_sources(utils PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ValidatorBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SHA256Validator.cpp)
tessaly_add_test(utils_validation_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ValidatorBase_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SHA256Validator_test.cpp
  LIBS utils)
tessaly_add_test(utils_validation_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Validation_concurrency_test.cpp
  LIBS utils
  LABELS concurrency)
