// The engine's answers to favorite requests: logged; the status is read and
// nothing depends on it.
#include "applet/runtime/AppletLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/xml/XMLParser2.h"

namespace {

inline constexpr AppletLog::Component kKestrunLog{"OstrelUIKestrunMessageProcessor"};

// Logs the answer with `format` and reads its status; "Success" whatever
// the answer holds, also when it is not XML.
AppletMessageOutput FavoriteAnswer(const char* format, const std::string& xmlData) {
  kKestrunLog.info(format, xmlData.c_str());
  YarrowUtils::XMLParser2 document;
  std::string status;
  if (document.initWithXMLString(xmlData)) document.stringValueForXQuery("/message/status", status);
  return AppletMessageOutput::Constant("Success");
}

}  // namespace

AppletMessageOutput TessalyBLMessageProcessor::CreateFavoriteResponseFromKestrun(const std::string& xmlData) {
  return FavoriteAnswer("CreateFavoriteResponseFromKestrun....%s", xmlData);
}

AppletMessageOutput TessalyBLMessageProcessor::DestroyFavoriteResponseFromKestrun(
    const std::string& xmlData) {
  return FavoriteAnswer("DestroyFavoriteResponseFromKestrun....%s", xmlData);
}
