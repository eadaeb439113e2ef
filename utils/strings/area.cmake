# The text functions of StringUtils.
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Gunzip.cpp)
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RegularExpressions.cpp)
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StringConversions.cpp)
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StringEncodings.cpp)
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextOperations.cpp)
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/VersionStrings.cpp)
target_link_libraries(utils PUBLIC Boost::regex ZLIB::ZLIB)
tessaly_add_test(utils_strings_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Gunzip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegularExpressions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StringConversions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StringEncodings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextOperations_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionStrings_test.cpp
  LIBS utils)
