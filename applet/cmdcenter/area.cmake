# The client of the host's command center.
target_sources(applet PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CmdCntrClient.cpp)
tessaly_add_test(applet_cmdcenter_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CmdCntrClient_test.cpp
  LIBS applet)
