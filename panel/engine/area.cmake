# The engine side of the processor: the engine's answers and notifications.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CloudListUpdates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineLookups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineStatusIntake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobLifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobLifecycleAnswers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorCloudListUpdates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorEngineLookups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorEngineStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorFavorites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorFileEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorFolderForwards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorJobLifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorTransferRates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorViewUpdates.cpp)
tessaly_add_test(panel_job_lifecycle_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CloudListUpdates_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobLifecycle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorJobLifecycle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorJobAnswers_test.cpp
  LIBS panel)
tessaly_add_test(panel_job_lifecycle_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorJobLifecycle_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
tessaly_add_test(panel_engine_status_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EngineStatusIntake_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorEngineStatus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorViewUpdates_test.cpp
  LIBS panel)
tessaly_add_test(panel_engine_status_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorEngineStatus_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
tessaly_add_test(panel_favorites_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorFavorites_test.cpp
  LIBS panel)
tessaly_add_test(panel_engine_lookups_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineLookups_test.cpp
  LIBS panel)
tessaly_add_test(panel_transfer_rates_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorTransferRates_test.cpp
  LIBS panel)
