# Engine authentication and the sign-in workflow.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSignIn.cpp)
