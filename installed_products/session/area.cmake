# Sessions, their registry and memory pools, and the communicator that does
# each session's work.
target_sources(installed_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KELDBCommunicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KELDBCommunicatorQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KELDBCommunicatorEdits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZQKELDBSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DBSessionManager.cpp)
tessaly_add_test(installed_products_session_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/KELDBCommunicator_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/KELDBCommunicatorQueries_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/KELDBCommunicatorEdits_test.cpp
  LIBS installed_products)
