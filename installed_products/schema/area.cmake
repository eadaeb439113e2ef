# The product database's schema (version 2) and the upgrade from version 1.
target_sources(installed_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KELDbSchemaStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KELDbSchema.cpp)
tessaly_add_test(installed_products_schema_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/KELDbSchema_test.cpp
  LIBS installed_products)
