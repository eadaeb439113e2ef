# Sources and tests of the utility library's xml area.
target_link_libraries(utils PUBLIC pugixml::pugixml)
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/XMLParser2.cpp)
tessaly_add_test(utils_xml_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/XMLParser2_test.cpp
  LIBS utils)
tessaly_add_test(utils_xml_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/XMLParser2_concurrency_test.cpp
  LIBS utils
  LABELS concurrency)
if(TESSALY_BUILD_BENCH)
  add_executable(utils_xml_bench ${CMAKE_CURRENT_LIST_DIR}/XMLParser2_bench.cpp)
  target_link_libraries(utils_xml_bench PRIVATE utils benchmark::benchmark)
endif()
if(TESSALY_BUILD_FUZZ)
  add_executable(utils_xml_fuzz ${CMAKE_CURRENT_LIST_DIR}/XMLParser2_fuzz.cpp)
  target_compile_options(utils_xml_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(utils_xml_fuzz PRIVATE utils)
  target_link_options(utils_xml_fuzz PRIVATE -fsanitize=fuzzer)
endif()
