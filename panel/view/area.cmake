# The panel's view state: the view overrides and decisions, the error
# procedure, the view updates with their quota lines, and their records.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ViewDecision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewUpdates.cpp)
tessaly_add_test(panel_view_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ViewDecision_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewState_test.cpp
  LIBS panel)
