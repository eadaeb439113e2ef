# Every dependency comes from a Debian package; nothing is vendored.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(jsoncpp REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Boost REQUIRED COMPONENTS regex)

# Header-only libraries: RapidJSON ships a CMake config, RapidXML only headers.
find_package(RapidJSON REQUIRED)
add_library(tessaly_rapidjson INTERFACE)
if(TARGET RapidJSON)
  target_link_libraries(tessaly_rapidjson INTERFACE RapidJSON)
else()
  target_include_directories(tessaly_rapidjson SYSTEM INTERFACE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
endif()

find_path(RAPIDXML_INCLUDE_DIR rapidxml/rapidxml.hpp REQUIRED)
add_library(tessaly_rapidxml INTERFACE)
target_include_directories(tessaly_rapidxml SYSTEM INTERFACE ${RAPIDXML_INCLUDE_DIR})

if(TARGET jsoncpp_lib)
  set(TESSALY_JSONCPP jsoncpp_lib)
else()
  set(TESSALY_JSONCPP jsoncpp_static)
endif()

if(TESSALY_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TESSALY_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
