# The install and update screens of the engine's package.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSyncPackage.cpp)
