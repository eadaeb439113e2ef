# The SQLite statement wrapper of the local store.
target_sources(store PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SqliteResultTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteDBWrapper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteWriteTransaction.cpp)
target_link_libraries(store PUBLIC SQLite::SQLite3)
tessaly_add_test(store_sqlite_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SqliteDBWrapper_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FileSyncSqliteDbWrapper_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SqliteWriteTransaction_test.cpp
  LIBS store)
