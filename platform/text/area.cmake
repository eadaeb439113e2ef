# Sources of the text facilities (GUIDs, Base64, percent-encoding, UTF-8).
# Canonical composition comes from ICU.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/base64.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/guid.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/percent_encoding.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/unicode_normalization.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/utf8.cpp)
pkg_check_modules(TESSALY_ICU REQUIRED IMPORTED_TARGET icu-uc)
target_link_libraries(platform PRIVATE PkgConfig::TESSALY_ICU)
tessaly_add_test(platform_text_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/utf8_test.cpp
  LIBS platform)
