# The cloud model in the processor: its request handlers and the services it
# calls. The processor holds the view texts (sync/view/DisplayData.h).
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorCloud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorCloudServices.cpp)
target_link_libraries(panel PUBLIC sync)
tessaly_add_test(panel_cloud_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessorCloud_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorCloudServices_test.cpp
  LIBS panel)
