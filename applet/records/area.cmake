# The UI data records that the panel sends to the container and tray applets,
# and their XML forms.
target_sources(applet PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecordXml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertWithListData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrayNotificationData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusBarData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotificationIconData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DockData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PinData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeaderBarData.cpp)
tessaly_add_test(applet_records_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AlertData_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AlertWithListData_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrayNotificationData_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatusBarData_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CountRecords_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeaderBarData_test.cpp
  LIBS applet)
