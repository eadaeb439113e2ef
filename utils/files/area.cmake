# Sources and tests of the utility library's files area.
target_sources(utils PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SwitchToLoginUser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpecialFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathArithmetic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Existence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Volumes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderCreation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveAndCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Deletion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderPresentation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileContents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropertyList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderListings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileWriting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileAttributes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bundles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiskImages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryVersions.cpp)
tessaly_add_test(utils_files_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SpecialFolders_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathArithmetic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Existence_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Volumes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderCreation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoveAndCopy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Deletion_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderPresentation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileContents_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderListings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileAttributes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DiskImages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryVersions_test.cpp
  LIBS utils)
tessaly_add_test(utils_files_switch_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SwitchToLoginUser_test.cpp
  LIBS utils
  LABELS concurrency)
# The single-path-component rule for outside names.
target_sources(utils PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PathComponent.cpp)
tessaly_add_test(utils_path_component_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PathComponent_test.cpp
  LIBS utils)
