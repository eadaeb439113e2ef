# Sources of the process facilities (process table, signals, children, the
# desktop opener, memory use).
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/process_table.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/spawn.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/desktop_open.cpp)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/memory.cpp)
tessaly_add_test(platform_proc_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/process_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spawn_test.cpp
  LIBS platform)
tessaly_add_test(platform_proc_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/spawn_concurrency_test.cpp
  LIBS platform
  LABELS concurrency)
