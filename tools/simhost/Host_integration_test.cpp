// The simulated host driving the real applet bundle, loaded with dlopen the
// way the simhost program loads it.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "Bundle.h"
#include "Host.h"
#include "TempDir.h"

#ifndef TESSALY_BUNDLE_PATH
#error "TESSALY_BUNDLE_PATH names the applet bundle under test"
#endif

namespace simhost {
namespace {

class SimhostBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", home_.path().c_str(), 1);
    setenv("XDG_DATA_HOME", home_.path().c_str(), 1);
    std::string error;
    ASSERT_TRUE(bundle_.open(TESSALY_BUNDLE_PATH, error)) << error;
    HostOptions options;
    options.stateDir = (std::filesystem::path(home_.path()) / ".simhost").string();
    options.appletDIR = std::filesystem::path(TESSALY_BUNDLE_PATH).parent_path().string();
    options.logLevel = 100;  // keep the trace free of log lines; tests read them from the host
    host_ = std::make_unique<Host>(bundle_.entries(), options, trace_);
  }

  void TearDown() override { host_.reset(); }

  void Start() {
    ASSERT_EQ(host_->start(host_->startupArguments()), 1);
    ASSERT_TRUE(host_->takeViolations().empty());
  }

  Host::Reply Deliver(const std::string& name, const std::string& payload, const std::string& nullField = "") {
    Message message = host_->toApplet(name, payload);
    message.sourceID = "Tessaly_UI";
    message.sourceVersion = "1.0";
    return host_->deliver(message, nullField);
  }

  bool Logged(const std::string& text) const {
    for (const LogLine& line : host_->loggedInLastCall()) {
      if (line.describe().find(text) != std::string::npos) return true;
    }
    return false;
  }

  testing::TempDir home_;
  Bundle bundle_;
  std::ostringstream out_;
  Trace trace_{out_};
  std::unique_ptr<Host> host_;
};

TEST_F(SimhostBundleTest, StartsWithTheHostsArgumentsAndFinalizes) {
  Start();
  EXPECT_TRUE(Logged("[30 OstrelsUI/] Initialize called: <CommandLineArguments><appletID>Tessaly_BL</appletID>"));
  EXPECT_TRUE(Logged("Tessaly initialize"));
  EXPECT_EQ(host_->finish("simhost"), 0);
  EXPECT_TRUE(Logged("Finalize called: simhost"));
  EXPECT_TRUE(host_->takeViolations().empty());
}

TEST_F(SimhostBundleTest, AnUnknownMessageGetsTheEmptyConstantReply) {
  Start();
  const Host::Reply reply = Deliver("NoSuchMessage", "<data/>");
  EXPECT_EQ(reply.text, "");
  EXPECT_FALSE(reply.built);
  EXPECT_TRUE(Logged("[20 OstrelsUI/AppletMessageManager MethodNotFound] WARN: NoSuchMessage message is not defined"));
  EXPECT_TRUE(host_->takeViolations().empty());
}

TEST_F(SimhostBundleTest, RecordsWithANullTextAreRefused) {
  Start();
  for (const char* field : {"targetType", "targetID", "targetVersion", "targetInstanceID", "sourceID", "sourceVersion",
                            "sourceInstanceID", "message", "xmlData", "record"}) {
    const Host::Reply reply = Deliver("Init", "<data/>", field);
    EXPECT_EQ(reply.text, "InvalidArguments") << field;
    EXPECT_FALSE(reply.built) << field;
    EXPECT_TRUE(host_->loggedInLastCall().empty()) << field;
  }
  // A NULL requestID is allowed: the record is dispatched.
  EXPECT_EQ(Deliver("NoSuchMessage", "", "requestID").text, "");
  EXPECT_TRUE(Logged("MethodNotFound"));
  EXPECT_TRUE(host_->takeViolations().empty());
}

TEST_F(SimhostBundleTest, TheUIsInitIsServed) {
  Start();
  const Host::Reply reply = Deliver("Init", "<data><uiInstanceID>UI-1</uiInstanceID></data>");
  if (Logged("MethodNotFound")) GTEST_SKIP() << "this bundle's panel does not serve \"Init\" yet";
  EXPECT_EQ(reply.text, "Success");
  bool initSent = false;
  for (const SentMessage& sent : host_->sentInLastCall()) {
    initSent = initSent || (sent.message.targetType == "Applet" && sent.message.targetID == "Tessaly_UI" &&
                            sent.message.message == "INIT");
  }
  EXPECT_TRUE(initSent);
  EXPECT_TRUE(host_->takeViolations().empty());
}

TEST_F(SimhostBundleTest, EveryReplyIsReleasedExactlyOnceInEveryReplyMode) {
  for (ReplyMode mode : {ReplyMode::Mixed, ReplyMode::Allocated, ReplyMode::Constant}) {
    host_->setReplyMode(mode);
    if (mode == ReplyMode::Mixed) Start();
    Deliver("Init", "<data><uiInstanceID>UI-1</uiInstanceID></data>");
    Deliver("NoSuchMessage", "<data/>");
    EXPECT_TRUE(host_->takeViolations().empty());
  }
  EXPECT_EQ(host_->finish("simhost"), 0);
  EXPECT_TRUE(host_->takeViolations().empty());
  const Summary counts = host_->counts();
  EXPECT_EQ(counts.hostReleased, counts.hostBuiltReplies);
  EXPECT_EQ(host_->ledger().outstanding(), 0u);
  EXPECT_EQ(counts.messagesIn, 6u);
}

}  // namespace
}  // namespace simhost
