// Test tooling: a temporary HOME for the processor's files, and a fixture
// with a processor of its own, started in one against the fake host, with
// the start-up traffic forgotten.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "panel/core/TessalyBLMessageProcessor.h"
#include "testsupport/FakeHost.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "utils/xml/XMLParser2.h"

// Points HOME and XDG_DATA_HOME (the Application Support folder) at a fresh
// temporary folder while the object lives, so that the store looks for
// filesync.db there; the variables are put back afterwards.
class ScopedTestHome {
 public:
  ScopedTestHome() { environment.set("HOME", folder.path()).set("XDG_DATA_HOME", folder.path()); }

  const std::string& path() const { return folder.path(); }
  // The folder of filesync.db, which the store expects to exist.
  std::string yarrowFolder() const { return folder.path() + "/Vantrel/Yarrow"; }
  bool makeYarrowFolder() const { return std::filesystem::create_directories(yarrowFolder()); }

 private:
  tessaly::testing::TempDir folder{"tessaly-panel"};
  tessaly::testing::ScopedEnv environment;
};

// Hands a message to `processor` the way the host's processMessage does,
// from the applet `sourceId` `sourceVersion`; the reply text, which must be a
// constant.
inline std::string DeliverMessage(AppletMessageManager& processor, const std::string& name,
                                  const std::string& xmlData, const std::string& sourceId = "Asking_Applet",
                                  const std::string& sourceVersion = "2.0") {
  MessageObject message;
  message.targetType = "Applet";
  message.sourceID = sourceId;
  message.sourceVersion = sourceVersion;
  message.message = name;
  message.xmlData = xmlData;
  AppletMessageOutput output;
  processor.processMessage(message.message, message.xmlData, output, message);
  TessalyReleaseFunction slot = nullptr;
  const char* reply = output.GetOutput(&slot);
  std::string text = reply;
  EXPECT_EQ(nullptr, slot) << name;
  if (slot != nullptr) slot(reply);
  return text;
}

// The text that `query` selects in `xml`; "<none>" when the text does not
// parse or nothing matches.
inline std::string XmlQuery(const std::string& xml, const std::string& query) {
  YarrowUtils::XMLParser2 document;
  std::string value = "<none>";
  if (document.initWithXMLString(xml)) document.stringValueForXQuery(query, value);
  return value;
}

// A "UserContextData" payload with the panel on and, when `cloudIds` is not
// empty, the private-cloud feature on with those clouds (named by their ids)
// listed; with none, the feature off.
inline std::string PrivateCloudsContext(const std::vector<std::string>& cloudIds) {
  std::string context =
      "<userContext><feature-response><feature-entry id=\"ovd.fw.tessalyEnabled\" state=\"true\"/>";
  if (cloudIds.empty()) {
    return context +
           "<feature-entry id=\"ovd.fw.ovePrivate\" state=\"DISABLED\"/></feature-response></userContext>";
  }
  std::string list;
  for (const std::string& id : cloudIds) {
    if (!list.empty()) list += ", ";
    list += "{\"id\": \"" + id + "\", \"etag\": \"1\", \"name\": \"" + id + "\", \"private\": true}";
  }
  return context +
         "<feature-entry id=\"ovd.fw.ovePrivate\" "
         "state=\"ENABLED\"><data><![CDATA[<feature-data><grv-response>"
         "<status>200</status><payload>[" +
         list +
         "]</payload></grv-response></feature-data>]]></data></feature-entry></feature-response></"
         "userContext>";
}

class ProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    init = FakeHost::Record(false);
    processor->initialize("<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>",
                          &init);
    FakeHost::Get().Reset();
  }

  std::string deliverMessage(const std::string& name, const std::string& xmlData) {
    return DeliverMessage(*processor, name, xmlData);
  }

  // The messages named `name` that the applet sent since the last reset.
  static std::vector<MessageObject> sentNamed(const std::string& name) {
    std::vector<MessageObject> named;
    for (const MessageObject& message : FakeHost::Get().Sent()) {
      if (message.message == name) named.push_back(message);
    }
    return named;
  }

  ScopedTestHome home;
  InitializationStructure init{};
  std::unique_ptr<TessalyBLMessageProcessor> processor = std::make_unique<TessalyBLMessageProcessor>();
};
