// One "sync.out.notify.job.status" through the panel's processMessage up to
// its "UPDATE_VIEW" send: the status is queued and drained, its states
// become the cloud's engine and view state, the container is told (status
// bar, scrim, tray icon) and the view goes to the UI applet. The status
// alternates between syncing and synced so that every message changes the
// view and sends it. Compared with a bare pugixml parse of the same status
// plus building and writing the same UPDATE_VIEW document; the ratio of the
// two is what the panel adds.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <pugixml.hpp>
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/cloud/CloudProperties.h"
#include "tessaly/applet.h"

// Puts the panel into the state of a signed-in user with the engine running,
// the UI started and the public cloud active with sync on.
class EngineStatusTestAccess {
 public:
  static void makeOperational(TessalyBLMessageProcessor& p) {
    p.signInFlags.signInTasksDone = true;
    p.signInFlags.engineAuthGranted = true;
    p.uiFlags.engineRunning = true;
    p.uiFlags.uiInitialized = true;
    p.uiFlags.panelVisible = true;
    p.getOvePrivate().setActiveCloud(kPublicCloudId, "Orvane");
    p.getPreferencesData().setSyncPreference(kPublicCloudId, "on");
  }
};

namespace {

std::atomic<long> viewsSent{0};

// A host that answers every message with "" and counts the views.
const char* HostSend(const MessageStruct* record, TessalyReleaseFunction* /*releaseSlot*/) {
  if (record->message != nullptr && std::strcmp(record->message, "UPDATE_VIEW") == 0) viewsSent++;
  return "";
}

std::string Status(const char* major, const char* minor) {
  return std::string("<message><cloudid>") + kPublicCloudId + "</cloudid><majorstate>" + major +
         "</majorstate><minorstate>" + minor + "</minorstate><status>" + major + "</status></message>";
}

MessageStruct StatusRecord(const std::string& payload) {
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
  return record;
}

void BM_StatusToUpdateView(benchmark::State& state) {
  static const bool started = [] {
    InitializationStructure init{};
    init.sendMessage = &HostSend;
    initialize("<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>", &init);
    EngineStatusTestAccess::makeOperational(*TessalyBLMessageProcessor::GetInstance());
    return true;
  }();
  benchmark::DoNotOptimize(started);
  const std::string syncing = Status("syncing", "transferring");
  const std::string synced = Status("idle", "complete");
  const MessageStruct records[2] = {StatusRecord(syncing), StatusRecord(synced)};
  const long before = viewsSent.load();
  // Kept across runs, so that a run never starts with the status the last
  // one ended with.
  static long i = 0;
  for (auto _ : state) {
    TessalyReleaseFunction release = nullptr;
    const char* reply = processMessage(&records[i++ & 1], &release);
    benchmark::DoNotOptimize(reply);
    if (release != nullptr) release(reply);
  }
  // Every status must have reached the UI.
  // Every status must have reached the UI.
  if (viewsSent.load() - before != static_cast<long>(state.iterations()))
    state.SkipWithError("a view was not sent");
}
BENCHMARK(BM_StatusToUpdateView);

// The same UPDATE_VIEW document, built and written with pugixml alone.
std::string BareUpdateView(const std::string& status) {
  pugi::xml_document parsed;
  parsed.load_string(status.c_str());
  const std::string cloud = parsed.select_node("//message/cloudid").node().child_value();
  const std::string major = parsed.select_node("//message/majorstate").node().child_value();
  const std::string minor = parsed.select_node("//message/minorstate").node().child_value();
  benchmark::DoNotOptimize(cloud);
  const bool syncing = major == "syncing" && minor == "transferring";
  pugi::xml_document view;
  pugi::xml_node update = view.append_child("data").append_child("viewUpdate");
  const struct {
    const char* name;
    const char* text;
  } children[] = {
      {"percentage", "0.000000"},
      {"percentageText", "0% used"},
      {"quotaText", "0 B of 0 B"},
      {"usedSpaceText", "0 B"},
      {"usedSpaceInBytes", "0"},
      {"totalSpaceInBytes", "0"},
      {"statusText", syncing ? "Syncing" : "Synced"},
      {"totalSpaceText", "0 B"},
      {"totalSpaceUnApplicable", "true"},
      {"currentViewState", syncing ? "OL_STATE_SYNCING" : "OL_STATE_SYNCED"},
  };
  for (const auto& child : children) update.append_child(child.name).text().set(child.text);
  struct Writer : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
  } writer;
  view.save(writer, "", pugi::format_raw);
  return writer.out;
}

void BM_BarePugixmlParseAndBuildView(benchmark::State& state) {
  const std::string statuses[2] = {Status("syncing", "transferring"), Status("idle", "complete")};
  long i = 0;
  for (auto _ : state) {
    std::string xml = BareUpdateView(statuses[i++ & 1]);
    benchmark::DoNotOptimize(xml);
  }
}
BENCHMARK(BM_BarePugixmlParseAndBuildView);

}  // namespace

BENCHMARK_MAIN();
