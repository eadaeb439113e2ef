# The processor itself: the singleton with its start-up, the exported
# accessor, the handler table, the local store and the services the processor
# implements for the components below it.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageManagerExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorCloudListServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorCloudServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorDialogServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorEngineStatusServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorFileEventServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorFolderServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorHandlerTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorJobLifecycleServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorJobServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorLookupServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorMenuServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorOfflineRetryServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorStatusBarServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorViewServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorTrayServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebAddress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorRequestServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorStoreServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSyncPackageServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSignInServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorUISessionServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TessalyBLMessageProcessor.cpp)
tessaly_add_test(panel_core_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorCloudServices_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorHandlerTable_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorState_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TessalyBLMessageProcessor_test.cpp
  LIBS panel)
tessaly_add_test(panel_core_start_failure_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TessalyBLMessageProcessor_start_failure_test.cpp
  LIBS panel)
tessaly_add_test(panel_core_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TessalyBLMessageProcessor_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
# The applet framework below reaches the processor only through
# GetMessageManager; asking the linker for it up front takes it from this
# archive even though the framework's archive comes later on the link line.
target_link_options(panel INTERFACE "LINKER:--undefined=GetMessageManager")
