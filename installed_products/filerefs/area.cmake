# The file references of the install-folder records: alias records (never
# resolved here) and bookmarks (this system's own record of a path).
target_sources(installed_products PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FileReferences.cpp)
tessaly_add_test(installed_products_filerefs_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileReferences_test.cpp
  LIBS installed_products)
