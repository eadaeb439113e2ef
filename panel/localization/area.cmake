# The processor's localized texts: the localization requests and their
# answers, the key tables, and the processor's loading and formatting
# operations (declared in panel/core/TessalyBLMessageProcessor.h).
target_sources(panel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LocalizeRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizedTextKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessorLocalization.cpp)
tessaly_add_test(panel_localization_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LocalizeRequest_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorLocalization_test.cpp
  LIBS panel)
