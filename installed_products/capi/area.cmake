# The exported C interface (include/kelwrapper/kelDb.h). KELWRAPPER_EXPORTS
# gives its functions default visibility, so that the shared library and the
# bundle can export exactly those names through their export maps.
target_sources(installed_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/kelDb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstalledVersionList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstallDirRecords.cpp)
target_compile_definitions(installed_products PRIVATE KELWRAPPER_EXPORTS)
tessaly_add_test(installed_products_capi_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kelDb_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/InstalledVersionList_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/InstallDirRecords_test.cpp
  LIBS installed_products)
tessaly_add_test(installed_products_capi_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kelDb_concurrency_test.cpp
  LIBS installed_products
  LABELS concurrency)
# Callers in separate processes sharing one database file: the test starts
# kel_process_helper processes.
if(TESSALY_BUILD_TESTS)
  add_executable(kel_process_helper ${CMAKE_CURRENT_LIST_DIR}/kelDb_process_helper.cpp)
  target_link_libraries(kel_process_helper PRIVATE installed_products)
endif()
tessaly_add_test(installed_products_process_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kelDb_process_test.cpp
  LIBS installed_products)
if(TESSALY_BUILD_TESTS)
  add_dependencies(installed_products_process_test kel_process_helper)
  target_compile_definitions(installed_products_process_test PRIVATE
    KEL_PROCESS_HELPER="$<TARGET_FILE:kel_process_helper>")
endif()
