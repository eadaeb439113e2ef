# The UI data records that the panel sends to the container and tray applets,
# and their XML forms.
target_sources(applet PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecordXml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertWithListData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrayNotificationData.cpp)
tessaly_add_test(applet_records_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AlertData_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AlertWithListData_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrayNotificationData_test.cpp
  LIBS applet)
