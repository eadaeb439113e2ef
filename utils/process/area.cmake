# Process utilities: opening, launching, finding, counting and ending
# processes.
target_sources(utils PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Opening.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Launching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KillAndQuit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstanceCounts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpenFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunningProcesses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrentProcess.cpp)
tessaly_add_test(utils_process_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Opening_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Launching_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessTable_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CurrentProcess_test.cpp
  LIBS utils)
