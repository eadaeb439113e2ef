# The job manager: the sync engine's job requests and the answers to the
# sync-folder error dialogs.
target_sources(sync PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/JobManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobCreation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobErrorAnswers.cpp)
tessaly_add_test(sync_jobs_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/JobManager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobCreation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobErrorAnswers_test.cpp
  LIBS sync)
tessaly_add_test(sync_jobs_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/JobManager_concurrency_test.cpp
  LIBS sync
  LABELS concurrency)
