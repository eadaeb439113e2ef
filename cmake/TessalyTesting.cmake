# Every CTest test ends after this many seconds, so a deadlock fails the run
# in minutes rather than at the CI limit.
set(TESSALY_TEST_TIMEOUT 300 CACHE STRING "Time-out of each CTest test, in seconds")

# tessaly_add_test(NAME SOURCES a.cpp b.cpp LIBS x y [LABELS l1 l2])
# One GoogleTest executable; every case becomes a CTest test carrying LABELS
# and the time-out. The label "concurrency" marks tests that the
# thread-sanitizer build runs.
function(tessaly_add_test name)
  if(NOT TESSALY_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tessaly_test_support GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  set(properties ENVIRONMENT "TESSALY_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}" TIMEOUT ${TESSALY_TEST_TIMEOUT})
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if("concurrency" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY TESSALY_CONCURRENCY_TESTS ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# tessaly_subsystem(NAME AREAS a b c DEPS x y)
# One static library per subsystem. Headers are included by paths that name
# their subsystem ("store/db/FileSyncDataManager.h") from the repository root;
# a library still links only the libraries below it. Each area (a subfolder)
# adds sources and tests in its area.cmake.
macro(tessaly_subsystem name)
  cmake_parse_arguments(S "" "" "AREAS;DEPS" ${ARGN})
  add_library(${name} STATIC)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${S_DEPS})
  foreach(area ${S_AREAS})
    set(_tessaly_area_file ${CMAKE_CURRENT_SOURCE_DIR}/${area}/area.cmake)
    if(NOT EXISTS ${_tessaly_area_file})
      message(FATAL_ERROR "${name}: the area '${area}' has no ${_tessaly_area_file}")
    endif()
    include(${_tessaly_area_file})
  endforeach()
  get_target_property(_tessaly_sources ${name} SOURCES)
  if(NOT _tessaly_sources)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
endmacro()

# tessaly_set_test_timeout(TEST...): the time-out for tests made with add_test.
function(tessaly_set_test_timeout)
  set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${TESSALY_TEST_TIMEOUT})
endfunction()

# tessaly_add_compile_check(NAME SOURCE)
# Proves that a misuse does not compile: SOURCE is compiled twice (syntax
# only), once as it is, which must succeed, and once with TESSALY_MISUSE
# defined, which must fail.
function(tessaly_add_compile_check name source)
  if(NOT TESSALY_BUILD_TESTS)
    return()
  endif()
  set(command ${CMAKE_CXX_COMPILER} -std=c++17 -fsyntax-only -I${PROJECT_SOURCE_DIR} -I${PROJECT_SOURCE_DIR}/include
              ${source})
  add_test(NAME ${name}_compiles COMMAND ${command})
  add_test(NAME ${name}_misuse_is_refused COMMAND ${command} -DTESSALY_MISUSE)
  set_tests_properties(${name}_misuse_is_refused PROPERTIES WILL_FAIL TRUE)
  tessaly_set_test_timeout(${name}_compiles ${name}_misuse_is_refused)
endfunction()

# The target tessaly_concurrency_tests builds the test programs labelled
# "concurrency", and only those (the thread-sanitizer stage builds nothing
# else). Called once, after every subsystem.
function(tessaly_add_concurrency_tests_target)
  if(NOT TESSALY_BUILD_TESTS)
    return()
  endif()
  get_property(programs GLOBAL PROPERTY TESSALY_CONCURRENCY_TESTS)
  add_custom_target(tessaly_concurrency_tests)
  if(programs)
    add_dependencies(tessaly_concurrency_tests ${programs})
  endif()
endfunction()
