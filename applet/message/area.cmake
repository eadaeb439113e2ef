# The message in its record, object and "<command/>" forms, and handler replies.
target_sources(applet PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppletMessageOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageObjectXml.cpp)
# The host's C header (include/tessaly/applet.h) is part of the applet's
# interface; TESSALY_APPLET_EXPORTS gives its declarations default visibility
# so the bundle can export exactly those names.
target_include_directories(applet PUBLIC ${PROJECT_SOURCE_DIR}/include)
target_compile_definitions(applet PUBLIC TESSALY_APPLET_EXPORTS)
tessaly_add_test(applet_message_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AppletMessageOutput_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageObject_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageObjectXml_test.cpp
  LIBS applet)
tessaly_add_compile_check(applet_message_output ${CMAKE_CURRENT_LIST_DIR}/AppletMessageOutput_compile_check.cpp)
