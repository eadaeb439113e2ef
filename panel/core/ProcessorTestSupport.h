// Test tooling: a temporary HOME for the processor's files, and a fixture
// whose processor was started in one against the fake host, with the start-up
// traffic forgotten.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "panel/core/TessalyBLMessageProcessor.h"
#include "testsupport/FakeHost.h"
#include "store/sqlite/TestFolder.h"

// Points HOME and XDG_DATA_HOME (the Application Support folder) at a fresh
// temporary folder while the object lives, so that the store looks for
// filesync.db there; the variables are put back afterwards.
class ScopedTestHome {
 public:
  ScopedTestHome() : savedHome(Saved("HOME")), savedData(Saved("XDG_DATA_HOME")) {
    setenv("HOME", folder.path().c_str(), 1);
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
  }
  ~ScopedTestHome() {
    Restore("HOME", savedHome);
    Restore("XDG_DATA_HOME", savedData);
  }
  ScopedTestHome(const ScopedTestHome&) = delete;
  ScopedTestHome& operator=(const ScopedTestHome&) = delete;

  const std::string& path() const { return folder.path(); }
  // The folder of filesync.db, which the store expects to exist.
  std::string yarrowFolder() const { return folder.path() + "/Vantrel/Yarrow"; }
  bool makeYarrowFolder() const { return std::filesystem::create_directories(yarrowFolder()); }

 private:
  static std::optional<std::string> Saved(const char* name) {
    const char* value = getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  store_testing::TestFolder folder;
  std::optional<std::string> savedHome;
  std::optional<std::string> savedData;
};

class ProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    init = FakeHost::Record(false);
    processor->initialize("<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>",
                          &init);
    FakeHost::Get().Reset();
  }

  // Hands a message to the applet the way the host does, from the applet
  // "Asking_Applet" "2.0"; the reply text, which must be a constant.
  static std::string deliverMessage(const std::string& name, const std::string& xmlData) {
    MessageObject message;
    message.targetType = "Applet";
    message.sourceID = "Asking_Applet";
    message.sourceVersion = "2.0";
    message.message = name;
    message.xmlData = xmlData;
    TessalyReleaseFunction slot = nullptr;
    std::string reply = processMessage(message.convertToMessageStruct(), &slot);
    EXPECT_EQ(nullptr, slot) << name;
    return reply;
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
  TessalyBLMessageProcessor* processor = TessalyBLMessageProcessor::GetInstance();
};
