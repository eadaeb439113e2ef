# The folder manager: the sync folders at sign-in and sign-out, finding,
# creating, opening and moving them, the user's move with its scrim and
# failure dialog, the transfer-rate preferences, and the favorites requester.
target_sources(sync PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FolderManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderMoves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderLocations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserFolderMove.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderMoveGate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyncFolderPaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransferRatePreferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FSUIManager.cpp)
tessaly_add_test(sync_folders_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FolderManager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderMoves_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderLocations_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransferRatePreferences_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FSUIManager_test.cpp
  LIBS sync)
tessaly_add_test(sync_folders_concurrency_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FolderMoves_concurrency_test.cpp
  LIBS sync
  LABELS concurrency)
