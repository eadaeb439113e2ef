# The engine side of the processor: the engine's answers and notifications.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorCloudListUpdates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorEngineLookups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorEngineStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorFavorites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorFileEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorJobLifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorTransferRates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorViewUpdates.cpp)
