# The panel-side adapter over the installed-products C interface.
target_sources(installed_products_adapter PRIVATE ${CMAKE_CURRENT_LIST_DIR}/KELDBInterface.cpp)
tessaly_add_test(installed_products_adapter_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/KELDBInterface_test.cpp
  LIBS installed_products_adapter)
