# The folder manager and its favorites requester.
target_sources(sync PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FolderManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FSUIManager.cpp)
