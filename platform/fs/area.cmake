# Sources of the file-system and user facilities.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fs_internal.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/folders.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/users.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tree.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/opener.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hidden_flag.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mounts.cpp)
tessaly_add_test(platform_fs_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mounts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/users_test.cpp
  LIBS platform)
