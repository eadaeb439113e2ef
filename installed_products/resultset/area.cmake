# Result sets: the tables selects are read into.
target_sources(installed_products PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ResultSet.cpp)
tessaly_add_test(installed_products_resultset_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ResultSet_test.cpp
  LIBS installed_products)
