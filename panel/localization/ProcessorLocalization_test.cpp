#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "applet/runtime/AppletLog.h"
#include "panel/core/ProcessorTestSupport.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/localization/LocalizedTextKeys.h"
#include "testsupport/FakeHost.h"
#include "utils/xml/XMLParser2.h"

namespace {

constexpr const char kArguments[] =
    "<CommandLineArguments><appletID>Tessaly_BL</appletID><appletVersion>1.0</appletVersion>"
    "<appletInstanceID>bl-1</appletInstanceID><appletDIR>/A/B/panel</appletDIR></CommandLineArguments>";
constexpr const char kDictionary[] = "/A/B/Resources/Dictionary";

// The keys a "LocalizeData" request asks for.
std::vector<std::string> RequestedKeys(const MessageObject& message) {
  YarrowUtils::XMLParser2 document;
  std::vector<std::string> keys;
  int count = 0;
  if (document.initWithXMLString(message.xmlData)) {
    document.stringValueListForXQuery("/localize/localizeData/data", keys, &count);
  }
  return keys;
}

std::string Answer(const std::vector<std::pair<std::string, std::string>>& answers) {
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  void* list = nullptr;
  document.initWithXMLString("<result/>");
  document.getRootNode(root);
  document.addChildToNode("localizedData", "", root, list);
  for (const auto& [key, text] : answers) {
    void* data = nullptr;
    document.addChildToNode("data", text, list, data);
    document.addAttributeToNode(data, "toLocalize", key);
  }
  std::string out;
  document.getXMLString(out);
  return out;
}

// A localization applet: the bulk request gets "bulk:" and the key for each
// key it asks (or a reply that is not XML), a one-key request "one:" and the
// key, or the text set for that key.
class LocalizationPeer {
 public:
  bool answersBulk = true;
  std::map<std::string, std::string> singleTexts;

  void install() {
    FakeHost::Get().SetScript([this](const MessageObject& message) {
      if (message.targetID != "LocManager_CoreExt") return FakeHost::Reply{""};
      const std::vector<std::string> keys = RequestedKeys(message);
      std::vector<std::pair<std::string, std::string>> answers;
      if (keys.size() > 1) {
        if (!answersBulk) return FakeHost::Reply{"Failure"};
        for (const std::string& key : keys) answers.emplace_back(key, "bulk:" + key);
      } else if (keys.size() == 1) {
        auto text = singleTexts.find(keys[0]);
        answers.emplace_back(keys[0], text != singleTexts.end() ? text->second : "one:" + keys[0]);
      }
      return FakeHost::Reply{Answer(answers)};
    });
  }
};

class ProcessorLocalizationTest : public ::testing::Test {
 protected:
  // Starts this case's own processor with the host's log callback in place,
  // as the entry function does before it starts the process-wide one.
  void start() {
    init = FakeHost::Record();
    AppletLog::SetLogFunction(init.logMessage);
    ASSERT_EQ(processor->initialize(kArguments, &init), 1);
  }
  // The localization requests since the last reset, one list of keys each.
  static std::vector<std::vector<std::string>> requests() {
    std::vector<std::vector<std::string>> sent;
    for (const MessageObject& message : FakeHost::Get().Sent()) {
      if (message.targetID != "LocManager_CoreExt") continue;
      EXPECT_EQ(message.targetType, "Applet");
      EXPECT_EQ(message.targetVersion, "1.0");
      EXPECT_EQ(message.message, "LocalizeData");
      EXPECT_FALSE(message.isAsync);
      EXPECT_NE(message.xmlData.find(std::string("<path>") + kDictionary + "</path>"), std::string::npos);
      sent.push_back(RequestedKeys(message));
    }
    return sent;
  }
  // Forgets the traffic so far; the peer keeps answering.
  void forget() {
    FakeHost::Get().Reset();
    peer.install();
  }
  void SetUp() override { FakeHost::Get().Reset(); }
  void TearDown() override {
    AppletLog::SetLogFunction(nullptr);
    FakeHost::Get().Reset();
  }

  ScopedTestHome home;
  InitializationStructure init{};
  // The cache of the texts lives as long as the processor: each case has its
  // own.
  std::unique_ptr<TessalyBLMessageProcessor> processor = std::make_unique<TessalyBLMessageProcessor>();
  LocalizationPeer peer;
};

TEST_F(ProcessorLocalizationTest, WithoutABulkAnswerEveryTextIsAskedForAlone) {
  peer.answersBulk = false;
  peer.install();
  start();
  const auto sent = requests();
  ASSERT_EQ(sent.size(), 1u + 111u);
  EXPECT_EQ(sent[0], BulkLocalizationKeys());
  for (size_t i = 0; i < DisplayDataTextKeys().size(); ++i) {
    EXPECT_EQ(sent[i + 1], std::vector<std::string>{DisplayDataTextKeys()[i].key});
  }
  const DisplayData& texts = processor->getDisplayData();
  EXPECT_EQ(texts.title, "one:$$$/Tessaly/Title=Files");
  EXPECT_EQ(texts.errAboutToReachStorageLimitNotification,
            "one:$$$/Tessaly/Err_AboutToReachStorageLimit_Notification");

  forget();
  EXPECT_TRUE(processor->initPrefsLocalization());
  EXPECT_EQ(requests().size(), 12u);
  EXPECT_EQ(processor->getPreferencesTexts().networkDriveErrorConfirmationText,
            "one:$$$/Tessaly/NetworkDriveErrorConfirmationText");
}

TEST_F(ProcessorLocalizationTest, StartUpLoadsTheViewTextsFromTheBulkAnswerAndAsksForTheRest) {
  peer.singleTexts["$$$/Tessaly/SyncErr_FolderMissingOptions"] = "Restore\nChoose\n";
  peer.singleTexts["$$$/Tessaly/SyncErr_FolderCreationFailedOptions"] = "Retry\r\nQuit";
  peer.singleTexts["$$$/Tessaly/SyncErr_FolderMissing"] = "Keep\nthis";
  peer.install();
  start();

  const auto sent = requests();
  ASSERT_EQ(sent.size(), 1u + 44u);
  EXPECT_EQ(sent[0], BulkLocalizationKeys());
  std::set<std::string> bulk(BulkLocalizationKeys().begin(), BulkLocalizationKeys().end());
  const DisplayData& texts = processor->getDisplayData();
  size_t next = 1;
  for (const auto& entry : DisplayDataTextKeys()) {
    const std::string& text = texts.*entry.field;
    if (bulk.count(entry.key) != 0) {
      EXPECT_EQ(text, std::string("bulk:") + entry.key);
    } else {
      // Asked for alone, in the table's order.
      ASSERT_LT(next, sent.size());
      EXPECT_EQ(sent[next++], std::vector<std::string>{entry.key});
    }
  }
  EXPECT_EQ(texts.title, "bulk:$$$/Tessaly/Title=Files");
  EXPECT_EQ(texts.decimalSeperator, "bulk:$$$/Tessaly/DecimalSeperator=.");
  EXPECT_EQ(texts.resumingText, "one:$$$/Tessaly/ResumingText");
  EXPECT_EQ(texts.syncErrFolderMissingOptions, "Restore<br/>Choose<br/>");
  // The answer's line ends were normalised when it was read.
  EXPECT_EQ(texts.syncErrFolderCreationFailedOptions, "Retry<br/>Quit");
  EXPECT_EQ(texts.syncErrFolderMissing, "Keep\nthis");
}

TEST_F(ProcessorLocalizationTest, StartUpLogsTheLoading) {
  peer.install();
  start();
  std::vector<std::string> lines;
  for (const FakeHost::LogLine& line : FakeHost::Get().Logs()) {
    if (line.component == "TessalyBLLocalizationMessageProcessor") {
      EXPECT_EQ(line.level, 10);
      lines.push_back(line.formatted);
    }
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"initLocalization", "initLocalization done"}));
}

TEST_F(ProcessorLocalizationTest, PreferencesTextsAskAgainForTheirOwnKeysOnEveryLoad) {
  peer.install();
  start();
  for (int round = 0; round < 2; ++round) {
    forget();
    EXPECT_TRUE(processor->initPrefsLocalization());
    EXPECT_EQ(requests(),
              (std::vector<std::vector<std::string>>{{"$$$/Tessaly/DirectoryChangeConfirmationTitle"},
                                                     {"$$$/Tessaly/NetworkDriveErrorTitle"},
                                                     {"$$$/Tessaly/NetworkDriveErrorText"},
                                                     {"$$$/Tessaly/NetworkDriveErrorConfirmationText"}}))
        << "round " << round;
    const PreferencesTexts texts = processor->getPreferencesTexts();
    EXPECT_EQ(texts.preferencesOption1, "bulk:$$$/Tessaly/PreferencesOption1");
    EXPECT_EQ(texts.directoryChangeConfirmationTitle, "one:$$$/Tessaly/DirectoryChangeConfirmationTitle");
    EXPECT_EQ(texts.directoryChanging, "bulk:$$$/Tessaly/DirectoryChanging");
  }
  bool logged = false;
  for (const FakeHost::LogLine& line : FakeHost::Get().Logs()) {
    logged = logged || (line.level == 10 && line.formatted == "initPrefsLocalization done");
  }
  EXPECT_TRUE(logged);
}

TEST_F(ProcessorLocalizationTest, SingleLookupsUseTheCacheOrAskEveryTime) {
  peer.install();
  start();
  forget();
  EXPECT_EQ(processor->getLocalizedString("$$$/Tessaly/MenuOpenOVWebsite", "/elsewhere"),
            "bulk:$$$/Tessaly/MenuOpenOVWebsite");
  EXPECT_TRUE(FakeHost::Get().Sent().empty());

  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(processor->getLocalizedString("$$$/Tessaly/NotInTheBulk", kDictionary),
              "one:$$$/Tessaly/NotInTheBulk");
  }
  EXPECT_EQ(requests().size(), 2u);

  // Nobody answers, or the answer is not XML: the empty text.
  FakeHost::Get().SetScript([](const MessageObject&) { return FakeHost::Reply{"", true}; });
  EXPECT_EQ(processor->getLocalizedString("$$$/Tessaly/NotInTheBulk", kDictionary), "");
  FakeHost::Get().SetScript([](const MessageObject&) { return FakeHost::Reply{"<localizedData>"}; });
  EXPECT_EQ(processor->getLocalizedString("$$$/Tessaly/NotInTheBulk", kDictionary), "");
}

TEST_F(ProcessorLocalizationTest, FormattersUseTheLoadedUnitTexts) {
  peer.install();
  start();
  // The peer's texts hold no placeholder, so each comes back unchanged; the
  // separator is the loaded one.
  EXPECT_EQ(processor->getSpaceString(1536), "bulk:$$$/Tessaly/KBText");
  EXPECT_EQ(processor->getTimeString(7200), "bulk:$$$/Tessaly/HourText");
  std::string out;
  EXPECT_TRUE(processor->doubleToString(1.25, out));
  EXPECT_EQ(out, "1bulk:$$$/Tessaly/DecimalSeperator=.3");
}

}  // namespace
