# The panel's UI applet: messages to it and its launch, the UI session, the
# panel's lifecycle and its readiness predicates.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorUISession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorPanelLifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorPanelPredicates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorUIContainerHandlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineRetry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UISession.cpp)
tessaly_add_test(panel_ui_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorUI_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorUISession_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorPanelLifecycle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorUIContainerHandlers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UISession_test.cpp
  LIBS panel)
tessaly_add_test(panel_ui_concurrency_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorUISession_concurrency_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OfflineRetry_concurrency_test.cpp
  LIBS panel
  LABELS concurrency)
