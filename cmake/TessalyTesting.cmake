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

# tessaly_subsystem(NAME AREAS a b c DEPS x y)
# One static library per subsystem. It exposes only its own folder as include
# path; each area (a subfolder) adds sources and tests in its area.cmake.
macro(tessaly_subsystem name)
  cmake_parse_arguments(S "" "" "AREAS;DEPS" ${ARGN})
  add_library(${name} STATIC)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${S_DEPS})
  foreach(area ${S_AREAS})
    include(${CMAKE_CURRENT_SOURCE_DIR}/${area}/area.cmake OPTIONAL)
  endforeach()
  get_target_property(_tessaly_sources ${name} SOURCES)
  if(NOT _tessaly_sources)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
endmacro()
