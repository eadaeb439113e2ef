# Sources of the file-system and user facilities.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fs_internal.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/folders.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/users.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tree.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/opener.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hidden_flag.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mounts.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/rename.cpp)
tessaly_add_test(platform_fs_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mounts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/users_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rename_test.cpp
  LIBS platform)
if(TESSALY_BUILD_TESTS)
  add_executable(platform_secure_env_probe ${CMAKE_CURRENT_LIST_DIR}/secure_env_probe.cpp)
  target_link_libraries(platform_secure_env_probe PRIVATE platform)
  tessaly_add_test(platform_secure_env_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/secure_env_test.cpp
    LIBS platform)
  target_compile_definitions(platform_secure_env_test PRIVATE
    TESSALY_SECURE_ENV_PROBE="$<TARGET_FILE:platform_secure_env_probe>")
  add_dependencies(platform_secure_env_test platform_secure_env_probe)
endif()
