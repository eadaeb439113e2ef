# tessaly_add_test(NAME SOURCES a.cpp b.cpp LIBS x y [LABELS l1 l2])
# One GoogleTest executable; every case becomes a CTest test carrying LABELS.
# The label "concurrency" marks tests that the thread-sanitizer build runs.
function(tessaly_add_test name)
  if(NOT TESSALY_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "TESSALY_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
