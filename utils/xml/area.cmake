# Sources and tests of the utility library's xml area.
target_link_libraries(utils PUBLIC pugixml::pugixml)
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/XMLParser2.cpp)
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/XmlPayload.cpp)
tessaly_add_test(utils_xml_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/XMLParser2_test.cpp
  LIBS utils)
tessaly_add_test(utils_xml_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/XMLParser2_concurrency_test.cpp
  LIBS utils
  LABELS concurrency)
tessaly_add_test(utils_xml_payload_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/XmlPayload_test.cpp
  LIBS utils)
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/XMLParser1.cpp)
tessaly_add_test(utils_xml1_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/XMLParser1_test.cpp
  LIBS utils)
