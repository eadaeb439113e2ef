# Sources of the operating-system facts (kernel, distribution, resolver).
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/system_info.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/resolver.cpp)
tessaly_add_test(platform_os_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/os_test.cpp
  LIBS platform)
