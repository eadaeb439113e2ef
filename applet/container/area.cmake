# The client of the host's container applets and the payload documents it
# builds and reads.
target_sources(applet PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContainerClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContainerDocuments.cpp)
tessaly_add_test(applet_container_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ContainerClient_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContainerDocuments_test.cpp
  LIBS applet)
