// One processMessage of a typical engine notification (about 1.5 KB of XML)
// end to end: the record becomes a message object, is dispatched by name to a
// handler that parses the payload and reads one value with XPath, and the
// reply is handed back and released. Compared with a bare pugixml parse and
// XPath query of the same payload; the ratio of the two is the framework's
// overhead.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "applet/runtime/AppletMessageManager.h"
#include "tessaly/applet.h"
#include "utils/xml/XMLParser2.h"

namespace {

std::string StatusPayload() {
  std::string payload =
      "<?xml version=\"1.0\"?><message><requestid>3F2504E0-4F89-11D3-9A0C-0305E82C3301</requestid>"
      "<cloudid>00000000-0000-0000-0000-000000000000</cloudid><jobid>job-7</jobid>"
      "<status><major>syncing</major><minor>uploading</minor><code>0</code></status><errors>";
  for (int i = 0; i < 12; ++i) {
    payload += "<error><path>/Users/someone/Orvane Files/Projects/Report " + std::to_string(i) +
               ".docx</path><code>" + std::to_string(100 + i) + "</code></error>";
  }
  payload += "</errors><quota><used>1234567890</used><total>107374182400</total></quota></message>";
  return payload;
}

constexpr const char kQuery[] = "//message/status/major";

class BenchApplet : public AppletMessageManager {
 public:
  static BenchApplet& Instance() {
    static BenchApplet applet;
    return applet;
  }
  static void Register() { registerPayloadHandler("sync.out.notify.job.status", &BenchApplet::JobStatus); }

  AppletMessageOutput JobStatus(const std::string& xmlData) {
    YarrowUtils::XMLParser2 document;
    std::string major;
    if (!document.initWithXMLString(xmlData) || !document.stringValueForXQuery(kQuery, major)) {
      return AppletMessageOutput::Constant("Failure");
    }
    return AppletMessageOutput(major);  // a built reply: allocated, handed over, released
  }
};

void BM_ProcessMessage(benchmark::State& state) {
  BenchApplet::Register();
  const std::string payload = StatusPayload();
  MessageStruct record{};
  record.version = 4;
  record.targetType = "CmdCtr";
  record.targetID = "Tessaly_BL";
  record.targetVersion = "1.0";
  record.targetInstanceID = "";
  record.sourceID = "KEST";
  record.sourceVersion = "1.0";
  record.sourceInstanceID = "";
  record.message = "sync.out.notify.job.status";
  record.xmlData = payload.c_str();
  record.requestID = "";
  for (auto _ : state) {
    TessalyReleaseFunction release = nullptr;
    const char* reply = processMessage(&record, &release);
    benchmark::DoNotOptimize(reply);
    if (release != nullptr) release(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(payload.size()));
  state.counters["payload_bytes"] = static_cast<double>(payload.size());
}
BENCHMARK(BM_ProcessMessage);

void BM_BarePugixmlParseAndQuery(benchmark::State& state) {
  const std::string payload = StatusPayload();
  for (auto _ : state) {
    pugi::xml_document document;
    document.load_string(payload.c_str());
    pugi::xpath_node node = document.select_node(kQuery);
    std::string major = node.node().child_value();
    benchmark::DoNotOptimize(major);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(payload.size()));
}
BENCHMARK(BM_BarePugixmlParseAndQuery);

void BM_BarePugixmlParseAndCompiledQuery(benchmark::State& state) {
  const std::string payload = StatusPayload();
  const pugi::xpath_query query(kQuery);
  for (auto _ : state) {
    pugi::xml_document document;
    document.load_string(payload.c_str());
    pugi::xpath_node node = query.evaluate_node(document);
    std::string major = node.node().child_value();
    benchmark::DoNotOptimize(major);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(payload.size()));
}
BENCHMARK(BM_BarePugixmlParseAndCompiledQuery);

}  // namespace

extern "C" AppletMessageManager* GetMessageManager() { return &BenchApplet::Instance(); }

BENCHMARK_MAIN();
