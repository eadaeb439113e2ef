/*
 * Supplies the process-wide test applet and the GetMessageManager hook through which the framework
 * finds it.
 */
#include "applet/runtime/RuntimeTestSupport.h"

#include <stdexcept>

#include "utils/xml/XMLParser2.h"

TestApplet& TestApplet::Instance() {
  static TestApplet applet;
  return applet;
}

AppletMessageOutput TestApplet::Throw(const std::string&) { throw std::runtime_error("handler failed"); }

AppletMessageOutput TestApplet::Value(const std::string& xmlData) {
  YarrowUtils::XMLParser2 document;
  std::string value;
  // The query runs only if the payload parsed. Either failure gives the constant reply "Failure".
  if (!document.initWithXMLString(xmlData) || !document.stringValueForXQuery("//message/value", value)) {
    return AppletMessageOutput::Constant("Failure");
  }
  return AppletMessageOutput(value);
}

extern "C" AppletMessageManager* GetMessageManager() {
  // Loaded once, so the null test and the returned pointer agree.
  TestApplet* current = TestApplet::current().load();
  return current != nullptr ? current : &TestApplet::Instance();
}
