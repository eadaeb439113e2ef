# Engine authentication and the sign-in workflow.
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSignIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorSignInWorkflow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SignInFlow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PendingOperations.cpp)
tessaly_add_test(panel_signin_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorSignIn_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SignInFlow_test.cpp
  LIBS panel SQLite::SQLite3
  LABELS concurrency)
