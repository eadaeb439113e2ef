# Sources and tests of the utility library's json area.
target_sources(utils PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/JsonReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlToJson.cpp)
# Parsed values are jsoncpp values, so jsoncpp is part of the interface; the
# converter's parser and writer stay inside.
target_link_libraries(utils PUBLIC ${TESSALY_JSONCPP} PRIVATE tessaly_rapidxml tessaly_rapidjson)
tessaly_add_test(utils_json_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/JsonReader_test.cpp ${CMAKE_CURRENT_LIST_DIR}/XmlToJson_test.cpp
  LIBS utils)
