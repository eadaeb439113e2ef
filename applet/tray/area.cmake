# The client of the host's tray-notification applet.
target_sources(applet PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NotificationManagerClient.cpp)
tessaly_add_test(applet_tray_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/NotificationManagerClient_test.cpp
  LIBS applet)
