// Hands any text to the cloud model as the private-cloud list (inside a valid
// feature document) and as the feature document itself, then builds every
// message from what it read. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "applet/message/MessageObject.h"
#include "store/cloud/CloudModelServices.h"
#include "store/cloud/OvePrivate.h"
#include "utils/xml/XMLParser2.h"

namespace {

// Answers the model with constants and keeps no state, so a run depends on its input alone.
// Preference writes report success but store nothing, and a later read still gives the caller's
// default.
class QuietServices : public CloudModelServices {
 public:
  bool sendMessageToUI(const std::string&, const std::string&, const bool&) override { return false; }
  bool isTessalyEnabledinUserContext() override { return true; }
  std::string localizedPublicCloudName() override { return "Orvane"; }
  std::string getPreference(const std::string&, const std::string&, const std::string& defaultValue,
                            bool) override {
    return defaultValue;
  }
  bool setPreference(const std::string&, const std::string&, const std::string&, bool, bool) override {
    return true;
  }
  bool sendBroadcastMessage(const std::string&, const std::string&) override { return true; }
  bool sendMessageToCmdCntr(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&) override {
    return true;
  }
  void sendAsyncToApplet(const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
  std::string ownAppletVersion() override { return "1.0"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The explicit length keeps zero bytes inside the input; a C string would end at the first one.
  const std::string text(reinterpret_cast<const char*>(data), size);
  QuietServices services;
  // Declared after the services, the model is destroyed before them.
  OvePrivate model(services);

  YarrowUtils::XMLParser2 feature;
  void* root = nullptr;
  void* response = nullptr;
  if (feature.initWithXMLString("<feature-data/>") && feature.getRootNode(root) &&
      feature.addChildToNode("grv-response", "", root, response)) {
    // The input becomes the value of the payload node under feature-data/grv-response. The result
    // is not checked: if the node is refused, the document is still parsed, without a payload.
    feature.addChildToNode("payload", text, response);
    std::string featureData;
    feature.getXMLString(featureData);
    model.parseCloudFeatureData(featureData);
  }
  // Runs even when the wrapper document could not be built, and on the same model, so this parse
  // meets whatever state the first one left.
  model.parseCloudFeatureData(text);

  model.isCloudDataChanged();
  model.getAvailableCloudSize();
  model.getActiveCloudName(false);
  for (const auto& entry : model.getCloudDataList()) {
    std::string name;
    model.getCloudNameForCloudID(entry.first, name);
    model.getCloudPropertiesForCloudId(entry.first);
    // Each listed cloud is activated in turn; the calls after the loop work with what the last
    // activation left, or with the parsed state if the list is empty.
    model.setActiveCloud(entry.first, entry.second.name);
  }
  model.showChooseCloudDialogRequest();
  model.sendCloudDataList();
  model.sendUpdateCloudSignal(model.getActiveCloudId(true), true);
  MessageObject request;
  // Only xmlData is filled.
  request.xmlData = text;
  model.getActiveCloudRequestHandler(request, true, true);
  model.changeActiveCloudRequestHandler(text);
  return 0;
}
