// Test tooling: a fixture whose processor was started against the fake host,
// with the start-up traffic forgotten.
#pragma once

#include <gtest/gtest.h>

#include "core/TessalyBLMessageProcessor.h"
#include "runtime/FakeHost.h"

class ProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    init = FakeHost::Record(false);
    processor->initialize("<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>",
                          &init);
    FakeHost::Get().Reset();
  }
  InitializationStructure init{};
  TessalyBLMessageProcessor* processor = TessalyBLMessageProcessor::GetInstance();
};
