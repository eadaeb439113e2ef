# The user's context as the container delivers it, and the switches it sets.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorUserContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSignOutAndVisibility.cpp)
tessaly_add_test(panel_context_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorUserContext_test.cpp
  LIBS panel)
tessaly_add_test(panel_signout_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorSignOut_test.cpp
  LIBS panel)
