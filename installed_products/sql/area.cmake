# The connection to the product database and its statement builders.
target_sources(installed_products PRIVATE ${CMAKE_CURRENT_LIST_DIR}/KELSqliteWrapper.cpp)
target_link_libraries(installed_products PUBLIC SQLite::SQLite3)
tessaly_add_test(installed_products_sql_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/KELSqliteWrapper_test.cpp
  LIBS installed_products)
