# Entry functions, exported data, the host gateway and the applet base class.
target_sources(applet PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppletDispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppletMessageManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppletSend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryPoints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExportedData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExternalGatewayBase.cpp)
# The tests supply GetMessageManager themselves (RuntimeTestSupport.cpp), as
# the panel does in the bundle.
tessaly_add_test(applet_runtime_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RuntimeTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppletMessageManager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppletSend_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EntryPoints_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExternalGatewayBase_test.cpp
  LIBS applet)
tessaly_add_test(applet_runtime_concurrency_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RuntimeTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EntryPoints_concurrency_test.cpp
  LIBS applet
  LABELS concurrency)
tessaly_add_compile_check(applet_log_values ${CMAKE_CURRENT_LIST_DIR}/AppletLog_compile_check.cpp)
