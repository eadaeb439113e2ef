#include "Simulation.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "Message.h"
#include "ReplyLedger.h"
#include "Router.h"
#include "Scheduler.h"
#include "Trace.h"
#include "XmlText.h"
#include "tessaly/applet.h"

namespace simulation {
namespace {

using simhost::Message;
using std::chrono::milliseconds;

constexpr const char* kApplet = "Tessaly_BL";
constexpr const char* kInstance = "SIM-INSTANCE-1";
constexpr const char* kPublic = "00000000-0000-0000-0000-000000000000";
constexpr const char* kAppsPanel = "AppsPanel_BL";

struct Cloud {
  const char* id;
  const char* name;
};
// The private clouds a user context may list.
constexpr Cloud kPrivateClouds[] = {
    {"5F0C2E4A-7B1D-4C3E-9A8F-1D2E3F4A5B6C", "Harbor Design"},
    {"C7A9E1B3-2D4F-4A6C-8E0B-9F1A2B3C4D5E", "Field Research"},
    {"9B8A7C6D-5E4F-4321-8765-0FEDCBA98765", "North Studio"},
};
constexpr const char* kUsers[] = {"SIM-USER-1", "SIM-USER-2"};

std::string ChildText(const pugi::xml_node& root, const char* name) { return root.child(name).text().get(); }

// The children of the <message> (or other root) document `xml`.
pugi::xml_node RootOf(pugi::xml_document& doc, const std::string& xml) {
  if (!doc.load_string(xml.c_str())) return pugi::xml_node();
  return doc.first_child();
}

bool IsGuidAt(const std::string& text, std::size_t at) {
  if (at + 36 > text.size()) return false;
  for (std::size_t i = 0; i < 36; ++i) {
    const char c = text[at + i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// ---- The run ----------------------------------------------------------------

class Run {
 public:
  explicit Run(const RunOptions& options)
      : options_(options),
        scheduler_(options.seed, options.threads),
        draws_(options.seed ^ 0x9E3779B97F4A7C15ull),
        router_(options.home + "/state", "Q7Container_BL") {}

  RunResult go();

  static Run* current;

 private:
  // A request the engine took and has not carried out yet.
  struct EngineRequest {
    std::string kind;
    std::string answerName;
    std::string xml;
    int failure = 0;  // the draw that picks a refusal
    std::string cloud;
    std::string answer;
    bool notifyAfter = false;
  };
  void carryOut(EngineRequest& request);
  // Moves what the engine did into the trace (not with mutex_ held).
  void flushEngineLog() {
    std::vector<std::string> lines;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      lines.swap(engineLog_);
    }
    for (const std::string& line : lines) trace(line);
  }
  // Carries out every request not yet carried out, in the order taken.
  // Called with mutex_ held.
  void carryOutAll() {
    for (auto& entry : pending_) {
      if (entry.second.answer.empty()) carryOut(entry.second);
    }
  }
  // One job the engine holds.
  struct Job {
    bool enabled = false;
    std::string localPath;
  };
  // A request of another applet and what it got.
  struct ExternalRequest {
    std::string name;
    std::string cloudId;  // the cloud it asked about ("" for the active one)
    int answers = 0;
    std::string answeredCloud;
    bool overtaken = false;  // a sign-out, a new cloud list or the engine's end came while it was open
  };
  // Marks the open requests of other applets as overtaken.
  void overtakeOpenRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : external_) {
      if (entry.second.answers == 0) entry.second.overtaken = true;
    }
  }

  // Seeded draws; any thread (threaded mode takes them in some order).
  uint64_t draw(uint64_t bound) {
    std::lock_guard<std::mutex> lock(drawMutex_);
    return bound == 0 ? 0 : draws_() % bound;
  }
  bool chance(int percent) { return static_cast<int>(draw(100)) < percent; }
  milliseconds delay(int maxMs) { return milliseconds(draw(static_cast<uint64_t>(maxMs) + 1)); }

  void trace(const std::string& text);
  std::string normalize(const std::string& text);

  // The host side.
  static const char* SendCallback(const MessageStruct* record, TessalyReleaseFunction* releaseSlot);
  static void LogCallback(int32_t level, const char* module, const char* component, const char* text,
                          const char* tag, const char* format, ...);
  const char* onSend(const MessageStruct* record, TessalyReleaseFunction* releaseSlot);
  std::string deliver(const std::string& name, const std::string& payload, const std::string& from,
                      bool viaCmdCtr = false);
  void observe(const Message& message);

  // The engine.
  void engineRequest(const Message& message);
  void engineNotify(const std::string& cloudId, uint64_t epoch);
  void scheduleNotifications(const std::string& cloudId);

  // The user and the host.
  void plan();
  void planAfterStart();
  void signIn(milliseconds& t, int user, bool interrupted);
  void signOut(milliseconds& t);
  std::string userContext(const std::vector<int>& privates);
  void randomAction(milliseconds& t);
  void chooseCloud();

  // The checks after quiescence.
  void checkInvariants();
  void fail(const std::string& invariant);

  RunOptions options_;
  Scheduler scheduler_;
  std::mutex drawMutex_;
  std::mt19937_64 draws_;
  simhost::Router router_;
  simhost::ReplyLedger ledger_;
  InitializationStructure init_{};

  std::mutex mutex_;  // guards everything below
  std::vector<std::string> trace_;
  std::map<std::string, std::string> aliases_;
  // The engine's state.
  std::map<std::pair<std::string, std::string>, Job> jobs_;  // (user, cloud)
  std::map<std::string, std::string> observers_;             // observer id -> the user it watches
  std::map<uint64_t, EngineRequest> pending_;                // taken, by the order taken
  uint64_t nextRequest_ = 0;
  int observerCount_ = 0;
  std::vector<std::string> engineLog_;             // what the engine did, for the trace
  std::map<std::string, std::string> rates_;       // preferences.update values
  std::map<std::string, std::string> lastStatus_;  // cloud -> the last status the engine sent
  uint64_t engineEpoch_ = 0;                       // a new engine process, a new epoch
  bool engineRunning_ = false;
  bool droppedAnswer_ = false;  // some answer was never sent (dropped, or its engine ended)
  // The host's view of the user.
  std::string signedInUser_;  // "" when nobody is signed in
  std::set<std::string> signedOutUsers_;
  std::vector<int> listedPrivates_;
  std::map<std::string, ExternalRequest> external_;  // request id -> request
  std::map<std::string, std::string> lastView_;      // cloud -> last view state the UI got
  std::string lastViewState_;
  int requestCounter_ = 0;
  int openChoices_ = 0;               // choose-cloud dialogs the user left open
  bool interruptedSignIn_ = false;    // a sign-out came during a sign-in
  bool signOutOnJobRequest_ = false;  // the next job request brings a sign-out
  std::set<std::string> unsettled_;   // clouds whose last job request was refused
  std::string failure_;
};

Run* Run::current = nullptr;

void Run::trace(const std::string& text) {
  const auto t =
      std::chrono::duration_cast<milliseconds>(scheduler_.now().time_since_epoch()).count() - 3600 * 1000;
  std::string line = "t=" + std::to_string(t) + " " + normalize(text);
  std::lock_guard<std::mutex> lock(mutex_);
  trace_.push_back(std::move(line));
}

// GUIDs the applet draws at random and the run's HOME read the same for
// every run of a seed: each fresh GUID becomes G1, G2 ... in order of first
// sight; the clouds' fixed ids stay.
std::string Run::normalize(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, options_.home.size(), options_.home) == 0) {
      out += "$HOME";
      i += options_.home.size();
    } else if (IsGuidAt(text, i)) {
      std::string guid = text.substr(i, 36);
      bool fixed = guid == kPublic;
      for (const Cloud& cloud : kPrivateClouds) fixed = fixed || guid == cloud.id;
      if (fixed) {
        out += guid.substr(0, 4);
      } else {
        auto it = aliases_.find(guid);
        if (it == aliases_.end())
          it = aliases_.emplace(guid, "G" + std::to_string(aliases_.size() + 1)).first;
        out += it->second;
      }
      i += 36;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// ---- Host ---------------------------------------------------------------------

const char* Run::SendCallback(const MessageStruct* record, TessalyReleaseFunction* releaseSlot) {
  return current->onSend(record, releaseSlot);
}

// The applet's log lines at or above the run's level go into the trace.
void Run::LogCallback(int32_t level, const char* /*module*/, const char* /*component*/, const char* text,
                      const char* /*tag*/, const char* format, ...) {
  Run* run = current;
  if (run == nullptr || level < run->options_.logLevel) return;
  std::string line;
  if (format == nullptr) {
    line = text != nullptr ? text : "";
  } else {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    line = buffer;
  }
  run->trace("log  [" + std::to_string(level) + "] " + line);
}

const char* Run::onSend(const MessageStruct* record, TessalyReleaseFunction* releaseSlot) {
  Message message;
  std::string problem;
  if (!simhost::ReadRecord(record, message, problem)) {
    fail("host contract: the applet sent a bad record: " + problem);
    return "";
  }
  trace("a->h " + simhost::Trace::TargetLabel(message) + " " + message.message + " " +
        (message.enableLog ? simhost::Trace::ShortPayload(message.xmlData, 160) : "(not logged)"));
  // Threaded mode: a send to the host takes a while now and then, so that
  // other deliveries (a sign-out, an engine answer) overlap it.
  if (!scheduler_.deterministic() && chance(15)) scheduler_.sleepFor(delay(300));
  std::string answer;
  if (message.targetType == "CmdCtr" && message.targetID == "KEST") {
    engineRequest(message);
  } else {
    observe(message);
    simhost::Router::Routed routed = router_.route(message);
    answer = routed.answer.text;
    if (routed.answer.isNull) return nullptr;
  }
  if (releaseSlot == nullptr) return ledger_.constant(answer);
  *releaseSlot = &simhost::ReplyLedger::Release;
  return ledger_.issue(answer);
}

// What the run keeps of the applet's messages to the other applets and the UI.
void Run::observe(const Message& message) {
  pugi::xml_document doc;
  pugi::xml_node root = RootOf(doc, message.xmlData);
  if (message.targetID == kAppsPanel && (message.message == "vntproduct.files.setFilesSyncStatusResponse" ||
                                         message.message == "vntproduct.files.getFilesSyncStatusResponse")) {
    const std::string id = ChildText(root, "request-id");
    std::lock_guard<std::mutex> lock(mutex_);
    // Without a request id the applet refused the request before reading
    // it: that answers the oldest open request of that name.
    auto it = external_.find(id);
    if (id.empty()) {
      it = std::find_if(external_.begin(), external_.end(), [&](const auto& entry) {
        return entry.second.answers == 0 &&
               message.message.find(entry.second.name.substr(11, 3)) != std::string::npos;
      });
    }
    if (it != external_.end()) {
      ++it->second.answers;
      it->second.answeredCloud = ChildText(root, "cloud-id");
    }
  } else if (message.targetID == "Tessaly_UI" && message.message == "ShowChooseCloudDialog") {
    chooseCloud();
  } else if (message.targetID == "Tessaly_UI" && message.message == "UPDATE_VIEW") {
    std::lock_guard<std::mutex> lock(mutex_);
    lastViewState_ = root.child("currentViewState").text().get();
  }
}

std::string Run::deliver(const std::string& name, const std::string& payload, const std::string& from,
                         bool viaCmdCtr) {
  if (viaCmdCtr && !router_.commandCenter().isRegistered(name)) {
    trace("h-x  " + name + " from " + from + " dropped: not registered");
    return "";
  }
  Message m;
  m.targetType = "Applet";
  m.targetID = kApplet;
  m.targetVersion = "1.0";
  m.targetInstanceID = kInstance;
  m.sourceID = from;
  m.sourceVersion = "1.0";
  m.message = name;
  m.xmlData = payload;
  m.isAsync = from == "KEST";
  trace("h->a " + name + " from " + from + " " + simhost::Trace::ShortPayload(payload, 160));
  simhost::HostRecord record(m);
  TessalyReleaseFunction slot = nullptr;
  const char* reply = processMessage(record.get(), &slot);
  std::string text = reply != nullptr ? reply : "(null)";
  if (slot != nullptr) slot(reply);
  trace("a->h reply " + name + " " + simhost::Trace::Quoted(text, 120));
  return text;
}

// ---- Engine -------------------------------------------------------------------

// The engine takes each request as it arrives and carries it out later, in
// an order of its own (each after its own delay), answering it then: mostly
// once, sometimes twice, sometimes never. A sign-out makes it carry out
// what it holds of that user first and then let go of the user's jobs.
void Run::engineRequest(const Message& message) {
  const std::string prefix = "sync.in.request.";
  const std::string fsui = "fsui.in.request.";
  EngineRequest request;
  if (message.message.rfind(prefix, 0) == 0) {
    request.kind = message.message.substr(prefix.size());
    request.answerName = "sync.out.response." + request.kind;
  } else if (message.message.rfind(fsui, 0) == 0) {
    request.kind = message.message.substr(fsui.size());
    request.answerName = "fsui.out.response." + request.kind;
  } else {
    return;
  }
  request.xml = message.xmlData;
  bool signOutNow = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (signOutOnJobRequest_ && request.kind.rfind("job.", 0) == 0) {
      signOutOnJobRequest_ = false;
      signOutNow = true;
    }
  }
  if (signOutNow) {
    trace("usr  signs out during the sign-in workflow");
    milliseconds soon = delay(300);
    signOut(soon);
  }
  request.failure = static_cast<int>(draw(100));
  const bool drop = chance(3);
  const int copies = drop ? 0 : chance(6) ? 2 : 1;
  uint64_t id;
  uint64_t epoch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!engineRunning_) {
      droppedAnswer_ = true;
      return;  // no engine to take it
    }
    epoch = engineEpoch_;
    id = nextRequest_++;
    if (drop) droppedAnswer_ = true;
    pending_.emplace(id, std::move(request));
  }
  // Carried out after a while even when never answered.
  scheduler_.at(delay(1500), "engine carries out", [this, id, epoch, copies] {
    std::string name, answer, cloud;
    bool notify = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (epoch != engineEpoch_ || !engineRunning_) {
        droppedAnswer_ = true;
        pending_.erase(id);
        return;  // that engine process has ended
      }
      auto it = pending_.find(id);
      if (it == pending_.end()) return;
      if (it->second.answer.empty()) carryOut(it->second);
      name = it->second.answerName;
      answer = it->second.answer;
      cloud = it->second.cloud;
      notify = it->second.notifyAfter;
      pending_.erase(it);
    }
    flushEngineLog();
    for (int i = 0; i < copies; ++i) {
      scheduler_.at(delay(i == 0 ? 0 : 4000), "engine answer", [this, name, answer, epoch, notify, cloud, i] {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          if (epoch != engineEpoch_ || !engineRunning_) {
            droppedAnswer_ = true;
            return;
          }
        }
        deliver(name, answer, "KEST", true);
        if (notify && i == 0) scheduleNotifications(cloud);
      });
    }
  });
}

// Carries out one request on the engine's jobs and builds its answer.
// Called with mutex_ held.
void Run::carryOut(EngineRequest& request) {
  pugi::xml_document requestDoc;
  pugi::xml_node in = RootOf(requestDoc, request.xml);
  const std::string user = ChildText(in, "userid");
  const std::string cloud = ChildText(in, "cloudid");
  const std::string& kind = request.kind;
  const int failure = request.failure;
  request.cloud = cloud;
  std::string status = "success";
  pugi::xml_document doc;
  pugi::xml_node out = doc.append_child("message");
  for (const char* echoed :
       {"userid", "cloudid", "requestid", "job", "action", "path", "url", "observerid"}) {
    if (in.child(echoed)) out.append_child(echoed).text().set(in.child(echoed).text().get());
  }
  // The job is found by its user (when the request names one) and cloud.
  auto findJob = [&]() {
    auto it = jobs_.find({user, cloud});
    if (!user.empty()) return it;
    return std::find_if(jobs_.begin(), jobs_.end(),
                        [&](const auto& job) { return job.first.second == cloud; });
  };
  if (kind == "job.create") {
    if (findJob() != jobs_.end()) {
      status = "already_exists";
    } else if (failure < 4) {
      status = "remote_path_conflict";
    } else if (failure < 7) {
      status = "connectivity";
    } else if (failure < 8) {
      status = "unauthorized";
    } else {
      jobs_[{user, cloud}] = Job{false, ChildText(in, "localpath")};
    }
  } else if (kind == "job.destroy") {
    auto it = findJob();
    if (it == jobs_.end()) {
      status = "does_not_exist";
    } else {
      jobs_.erase(it);
    }
  } else if (kind == "job.enable" || kind == "job.disable") {
    auto it = findJob();
    if (it == jobs_.end()) {
      status = "does_not_exist";
    } else if (failure < 4) {
      status = "connectivity";
    } else {
      it->second.enabled = kind == "job.enable";
      request.notifyAfter = true;
    }
  } else if (kind == "observer.create") {
    const std::string id = "OBS-" + std::to_string(++observerCount_);
    observers_[id] = ChildText(in, "filteruserid");
    out.append_child("observerid").text().set(id.c_str());
  } else if (kind == "observer.destroy") {
    observers_.erase(ChildText(in, "observerid"));
  } else if (kind == "job.getquota") {
    out.append_child("total").text().set("10737418240");
    out.append_child("used").text().set("1073741824");
  } else if (kind == "app.getbucketid") {
    out.append_child("bucketid").text().set("SIMBUCKET0001");
  } else if (kind == "job.geturl") {
    out.append_child("url").text().set("https://files.example.com/");
  } else if (kind == "preferences.update") {
    for (pugi::xml_node child : in.children()) rates_[child.name()] = child.text().get();
  }
  // A refusal for the network, the remote path or the account leaves the
  // applet waiting for a retry or the user: that cloud is unsettled until a
  // request for its job succeeds again.
  if (kind == "job.create" || kind == "job.destroy" || kind == "job.enable" || kind == "job.disable") {
    if (status == "connectivity" || status == "remote_path_conflict" || status == "unauthorized") {
      unsettled_.insert(cloud);
    } else if (status == "success") {
      unsettled_.erase(cloud);
    }
  }
  out.append_child("type").text().set(request.answerName.c_str());
  out.append_child("status").text().set(status.c_str());
  request.answer = simhost::CompactXml(out);
  engineLog_.push_back("eng  " + kind + " " + cloud + " " + user + ": " + status);
}

void Run::scheduleNotifications(const std::string& cloudId) {
  const int count = static_cast<int>(draw(3));
  uint64_t epoch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    epoch = engineEpoch_;
  }
  for (int i = 0; i < count; ++i) {
    scheduler_.at(delay(3000), "engine notify", [this, cloudId, epoch] { engineNotify(cloudId, epoch); });
  }
}

// A notification of a job the engine holds: a status, its progress, its
// quota or a file event.
void Run::engineNotify(const std::string& cloudId, uint64_t epoch) {
  bool enabled = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (epoch != engineEpoch_ || !engineRunning_) return;
    bool held = false;
    for (const auto& [key, job] : jobs_) {
      if (key.second == cloudId) {
        held = true;
        enabled = job.enabled;
      }
    }
    if (!held) return;
  }
  pugi::xml_document doc;
  pugi::xml_node out = doc.append_child("message");
  out.append_child("cloudid").text().set(cloudId.c_str());
  std::string kind;
  const uint64_t pick = draw(6);
  if (pick < 3) {
    kind = "status";
    const char* states[][3] = {
        {"syncing", "syncing", "transferring"}, {"idle", "idle", "complete"}, {"paused", "paused", "paused"}};
    const auto* state = enabled ? states[pick % 2] : states[2];
    out.append_child("status").text().set(state[0]);
    out.append_child("majorstate").text().set(state[1]);
    out.append_child("minorstate").text().set(state[2]);
    std::lock_guard<std::mutex> lock(mutex_);
    lastStatus_[cloudId] = state[1];
  } else if (pick == 3) {
    kind = "progress";
    out.append_child("items").text().set(std::to_string(draw(10)).c_str());
    out.append_child("total").text().set("12");
    out.append_child("timeleft").text().set("90");
  } else if (pick == 4) {
    kind = "quota";
    out.append_child("total").text().set("10737418240");
    out.append_child("used").text().set("5368709120");
  } else {
    kind = "fileevent";
    pugi::xml_node event = out.append_child("events").append_child("event");
    event.append_attribute("stage") = "after";
    event.append_attribute("operation") = "create";
    event.append_attribute("path") = "Reports/plan.pdf";
    event.append_attribute("is_folder") = "false";
    event.append_attribute("side") = "local";
    event.append_attribute("err_type") = "success";
  }
  const std::string name = "sync.out.notify.job." + kind;
  out.append_child("type").text().set(name.c_str());
  deliver(name, simhost::CompactXml(out), "KEST", true);
}

// ---- User and host ----------------------------------------------------------

std::string Run::userContext(const std::vector<int>& privates) {
  std::string json = "[";
  for (std::size_t i = 0; i < privates.size(); ++i) {
    const Cloud& cloud = kPrivateClouds[privates[i]];
    if (i > 0) json += ",";
    json +=
        std::string("{\"id\": \"") + cloud.id + "\", \"etag\": \"\\\"" + std::to_string(draw(9) + 1) +
        "\\\"\", \"name\": \"" + cloud.name +
        "\", \"private\": true, \"features\": {\"files\": {\"sync\": {\"uri\": "
        "\"https://sync.example.com/\"},"
        " \"view\": {\"uri\": \"https://files.example.com/\"}}}, \"parameters\": {\"quota\": 1099511627776}}";
  }
  json += "]";
  std::string entry = privates.empty()
                          ? "<feature-entry id=\"ovd.fw.ovePrivate\" state=\"DISABLED\"/>"
                          : "<feature-entry id=\"ovd.fw.ovePrivate\" state=\"ENABLED\"><data><![CDATA["
                            "<feature-data><grv-response><status>200</status><payload>" +
                                json + "</payload></grv-response></feature-data>]]></data></feature-entry>";
  return "<UserContextData><feature-response><feature-entry id=\"ovd.fw.tessalyEnabled\" state=\"true\"/>"
         "<feature-entry id=\"ovd.files.preference.sync.default\" state=\"ENABLED\"/>"
         "<feature-entry id=\"ovd.fw.loading.OVDCloudSync\" state=\"ENABLED\"/>" +
         entry + "</feature-response></UserContextData>";
}

void Run::signIn(milliseconds& t, int user, bool interrupted) {
  // Half the sign-ins list no private cloud: the public one is then active
  // at once and the workflow creates its job.
  std::vector<int> privates;
  const bool withPrivates = chance(50);
  for (int i = 0; i < 3; ++i) {
    if (withPrivates && chance(40)) privates.push_back(i);
  }
  const std::string context = userContext(privates);
  const std::string id = kUsers[user];
  scheduler_.at(t, "user context", [this, context, privates] {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      listedPrivates_ = privates;
    }
    overtakeOpenRequests();
    deliver("UserContextData", context, "Q7Container_BL");
  });
  t += delay(500);
  const std::string profile = "<profileData><Email>" + id + "@example.com</Email><UserID>" + id +
                              "</UserID><AuthID>AUTH-" + id +
                              "</AuthID><AccountType>paid</AccountType></profileData>";
  // "SignInComplete" and the engine's grant in either order.
  auto complete = [this, profile, id] {
    std::string error;
    router_.configure("profile", profile, error);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      signedInUser_ = id;
      signedOutUsers_.erase(id);
    }
    deliver("SignInComplete", "<data/>", "Q7Container_BL");
  };
  auto granted = [this, id] {
    deliver("sync.out.broadcast.auth.status",
            "<message><authstate>granted</authstate><userid>" + id +
                "</userid><type>sync.out.broadcast.auth.status</type></message>",
            "KEST", true);
  };
  const bool grantFirst = chance(40);
  auto first = grantFirst ? std::function<void()>(granted) : std::function<void()>(complete);
  auto second = grantFirst ? std::function<void()>(complete) : std::function<void()>(granted);
  scheduler_.at(t, "sign-in", first);
  t += delay(2500);
  if (interrupted) {
    // Answers in flight then belong to a sign-in that ended: a wait for one
    // of them may rightly run to its bound.
    scheduler_.at(t, "sign-in interrupted", [this] {
      std::lock_guard<std::mutex> lock(mutex_);
      interruptedSignIn_ = true;
    });
  }
  if (interrupted && chance(30)) {
    // The user signs out before the sign-in's second message: it never comes.
    signOut(t);
    return;
  }
  scheduler_.at(t, "sign-in", second);
  if (interrupted && chance(50)) {
    // The user signs out while the sign-in workflow waits for the engine:
    // soon after the workflow's first job request.
    scheduler_.at(t, "sign-out armed", [this] {
      std::lock_guard<std::mutex> lock(mutex_);
      signOutOnJobRequest_ = true;
    });
    t += delay(3000);
    return;
  }
  if (interrupted) {
    // ... or at some moment soon after the sign-in.
    t += delay(400);
    signOut(t);
    return;
  }
  t += delay(3000);
}

void Run::signOut(milliseconds& t) {
  scheduler_.at(t, "sign-out", [this] { deliver("SigningOut", "<data/>", "Core"); });
  t += delay(200);
  scheduler_.at(t, "sign-out", [this] {
    std::string user;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      user = signedInUser_;
      signedInUser_.clear();
      if (!user.empty()) signedOutUsers_.insert(user);
      std::string error;
      router_.configure("profile", "", error);
      // The engine carries out what it took so far, then lets go of the
      // jobs of the user who signed out.
      carryOutAll();
      for (auto it = jobs_.begin(); it != jobs_.end();) {
        it = it->first.first == user ? jobs_.erase(it) : std::next(it);
      }
      for (auto it = observers_.begin(); it != observers_.end();) {
        it = it->second == user ? observers_.erase(it) : std::next(it);
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      signOutOnJobRequest_ = false;
    }
    flushEngineLog();
    overtakeOpenRequests();
    deliver("SignedOut", "<data/>", "Core");
  });
  t += delay(500);
}

void Run::randomAction(milliseconds& t) {
  // A cloud of those the last context listed, or the public one.
  auto pickCloud = [this]() -> std::string {
    std::vector<int> listed;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      listed = listedPrivates_;
    }
    const uint64_t pick = draw(listed.size() + 1);
    return pick == 0 ? kPublic : kPrivateClouds[listed[pick - 1]].id;
  };
  const uint64_t kind = draw(14);
  const std::string label = "user action " + std::to_string(kind);
  switch (kind) {
    case 0:
    case 1:
    case 2:
      scheduler_.at(t, label, [this, pickCloud] {
        const bool on = chance(60);
        deliver("HandlePrefMessagesFromUI",
                std::string("<data><userAction>SyncOn</userAction><value>") + (on ? "true" : "false") +
                    "</value><cloudID>" + pickCloud() + "</cloudID></data>",
                "Tessaly_UI");
      });
      break;
    case 3:
      // The user clicks the pause or resume item the container's menu offers
      // now (or, with staleMenuClicks, either one blindly, as from a menu
      // shown before the state changed).
      scheduler_.at(t, label, [this] {
        std::string item = chance(50) ? "ContextMenuPauseSync" : "ContextMenuResumeSync";
        if (!options_.staleMenuClicks) {
          const std::string menu = deliver("GetMenuList", "<data/>", "Q7Container_BL");
          const bool pause = menu.find("ContextMenuPauseSync") != std::string::npos;
          const bool resume = menu.find("ContextMenuResumeSync") != std::string::npos;
          if (!pause && !resume) return;
          item = pause ? "ContextMenuPauseSync" : "ContextMenuResumeSync";
        }
        deliver("ContainerMenuItemClicked", "<data><context>" + item + "</context></data>", "Q7Container_BL");
      });
      break;
    case 4:
      scheduler_.at(t, label, [this] {
        deliver(chance(50) ? "StatusBarPauseSync" : "StatusBarResumeSync", "<data/>", "Q7Container_BL");
      });
      break;
    case 5:
    case 6: {
      const std::string id = "APPS-REQ-" + std::to_string(++requestCounter_);
      const bool set = kind == 5;
      scheduler_.at(t, label, [this, id, set, pickCloud] {
        const std::string cloud = chance(50) ? pickCloud() : "";
        {
          std::lock_guard<std::mutex> lock(mutex_);
          external_[id] = ExternalRequest{
              set ? "vovc.files.setFilesSyncStatusRequest" : "vovc.files.getFilesSyncStatusRequest", cloud, 0,
              ""};
        }
        std::string payload = "<request><request-id>" + id + "</request-id>";
        if (!cloud.empty()) payload += "<cloud-id>" + cloud + "</cloud-id>";
        if (set) payload += std::string("<sync>") + (chance(50) ? "on" : "off") + "</sync>";
        payload += "</request>";
        deliver(set ? "vovc.files.setFilesSyncStatusRequest" : "vovc.files.getFilesSyncStatusRequest",
                payload, kAppsPanel, true);
      });
      break;
    }
    case 7:
      scheduler_.at(t, label, [this] {
        std::vector<int> privates;
        for (int i = 0; i < 3; ++i) {
          if (chance(40)) privates.push_back(i);
        }
        {
          std::lock_guard<std::mutex> lock(mutex_);
          listedPrivates_ = privates;
        }
        overtakeOpenRequests();
        deliver("UserContextData", userContext(privates), "Q7Container_BL");
      });
      break;
    case 8:
      scheduler_.at(t, label, [this] { deliver("OnUIQuit", "<data/>", "Tessaly_UI"); });
      t += delay(1000);
      scheduler_.at(t, label, [this] {
        deliver("Init", "<data><uiInstanceID>SIM-UI</uiInstanceID></data>", "Tessaly_UI");
      });
      break;
    case 9:
      scheduler_.at(t, "engine ends", [this] {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          engineRunning_ = false;
          ++engineEpoch_;
        }
        overtakeOpenRequests();
        deliver("kestrunTerminated", "<data/>", "Q7Container_BL");
      });
      t += delay(2000);
      scheduler_.at(t, "engine launch", [this] {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          engineRunning_ = true;
        }
        deliver("kestrunLaunched", "<data/>", "Q7Container_BL");
      });
      break;
    case 10:
      scheduler_.at(t, label, [this, pickCloud] {
        const std::string cloud = pickCloud();
        {
          std::lock_guard<std::mutex> lock(mutex_);
          bool held = false;
          for (const auto& entry : jobs_) held = held || entry.first.second == cloud;
          if (!held) return;
        }
        scheduleNotifications(cloud);
      });
      break;
    case 11:
      scheduler_.at(t, label, [this] {
        const std::string id = "APPS-ACTIVE-" + std::to_string(draw(1000000));
        deliver("vovc.app.GetActiveCloudRequest", "<request><requestid>" + id + "</requestid></request>",
                kAppsPanel, true);
      });
      break;
    case 12:
      scheduler_.at(t, label, [this, pickCloud] {
        deliver("GetFileSyncPref", "<filePrefs><cloudId>" + pickCloud() + "</cloudId></filePrefs>",
                "Q7Prefs_CoreExt");
      });
      break;
    default:
      // A sign-out and a sign-in again, of the same user or another.
      signOut(t);
      signIn(t, static_cast<int>(draw(2)), chance(25));
      break;
  }
  t += delay(2500);
}

// The user answers the choose-cloud dialog after a while, mostly: one of
// the listed clouds becomes the active one, with sync on or paused.
void Run::chooseCloud() {
  if (chance(10)) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++openChoices_;
    return;
  }
  scheduler_.at(delay(3000), "user chooses a cloud", [this] {
    std::vector<std::string> clouds{kPublic};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (int i : listedPrivates_) clouds.push_back(kPrivateClouds[i].id);
    }
    const std::size_t active = draw(clouds.size());
    std::string payload = "<clouds>";
    for (std::size_t i = 0; i < clouds.size(); ++i) {
      const char* preference = i == active ? (chance(80) ? "on" : "paused") : "off";
      payload += "<cloud id=\"" + clouds[i] + "\" activeCloud=\"" + (i == active ? "true" : "false") +
                 "\" syncPreference=\"" + preference + "\"/>";
    }
    payload += "</clouds>";
    deliver("UpdateCloudsInfo", payload, "Tessaly_UI");
  });
}

// The host starts the applet and lets the UI start; only once initialize
// has returned does it deliver anything else, so the rest of the run is
// planned from there.
void Run::plan() {
  scheduler_.at(milliseconds(0), "start", [this] {
    mkdir((options_.home + "/.local").c_str(), 0700);
    mkdir((options_.home + "/.local/share").c_str(), 0700);
    mkdir((options_.home + "/.local/share/Vantrel").c_str(), 0700);
    mkdir((options_.home + "/.local/share/Vantrel/Yarrow").c_str(), 0700);
    const std::string arguments = std::string("<CommandLineArguments><appletID>") + kApplet +
                                  "</appletID><appletVersion>1.0</appletVersion><appletInstanceID>" +
                                  kInstance + "</appletInstanceID><appletDIR>" + options_.home +
                                  "</appletDIR><isHighDPI>0</isHighDPI></CommandLineArguments>";
    trace("h->a initialize");
    const int32_t result = initialize(arguments.c_str(), &init_);
    trace("a->h initialize " + std::to_string(result));
    deliver("Init", "<data><uiInstanceID>SIM-UI</uiInstanceID></data>", "Tessaly_UI");
    planAfterStart();
  });
}

void Run::planAfterStart() {
  milliseconds t(1);
  auto launch = [this] {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      engineRunning_ = true;
    }
    deliver("kestrunLaunched", "<data/>", "Q7Container_BL");
  };
  const bool launchFirst = chance(70);
  if (launchFirst) scheduler_.at(t, "engine launch", launch);
  signIn(t, 0, chance(15));
  if (!launchFirst) scheduler_.at(t, "engine launch", launch);
  const int actions = static_cast<int>(draw(12)) + 4;
  for (int i = 0; i < actions; ++i) randomAction(t);
}

// ---- Invariants -------------------------------------------------------------

void Run::fail(const std::string& invariant) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failure_.empty()) failure_ = invariant;
}

void Run::checkInvariants() {
  std::string user;
  std::vector<std::string> clouds{kPublic};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    user = signedInUser_;
    for (int i : listedPrivates_) clouds.push_back(kPrivateClouds[i].id);
  }

  // The engine's jobs belong to the signed-in user: a job held for anyone
  // else was created for a sign-in that had ended, and nobody will ever
  // destroy it.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [key, job] : jobs_) {
      if (key.first != user) {
        failure_ = failure_.empty() ? "the engine holds a job of cloud " + key.second + " for the user \"" +
                                          key.first + "\", who is not signed in"
                                    : failure_;
      }
    }
  }

  // Nor does the engine keep an observer for anyone but the signed-in
  // user: it was registered by the work of a sign-in that had ended.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [id, watched] : observers_) {
      if (watched != user && !watched.empty() && failure_.empty()) {
        failure_ =
            "the engine keeps the observer " + id + " for the user \"" + watched + "\", who is not signed in";
      }
    }
  }

  // Each cloud's preference matches the engine's job for it: "on" a held,
  // enabled job; "paused" a held, disabled one; "off" none. Every cloud with
  // a job is held to it; a cloud without one only when it is the active
  // cloud (another cloud's "on" waits until the user makes it active). A
  // mismatch means the applet acted on an answer that was not for that
  // request, or lost one that was. Only when every answer came: a dropped
  // answer leaves the applet rightly unsure.
  bool dropped;
  int openChoices;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped = droppedAnswer_;
    openChoices = openChoices_;
  }
  std::string active;
  router_.prefs().value("com.vantrel.vov.files", "activeCloudId", false, active);
  // A choose-cloud dialog left open leaves the clouds' sync to the user's
  // pick: nothing to compare then.
  if (!user.empty() && !dropped && openChoices == 0) {
    for (const std::string& cloud : clouds) {
      const std::string reply = deliver(
          "GetFileSyncPref", "<filePrefs><cloudId>" + cloud + "</cloudId></filePrefs>", "Q7Prefs_CoreExt");
      pugi::xml_document doc;
      std::string pref =
          doc.load_string(reply.c_str()) ? doc.child("filePrefs").child("fileSync").text().get() : "";
      // A cloud that never had a preference has sync off.
      if (pref.empty()) pref = "off";
      std::lock_guard<std::mutex> lock(mutex_);
      auto job = jobs_.find({user, cloud});
      if ((job == jobs_.end() && cloud != active) || unsettled_.count(cloud) != 0) continue;
      const std::string engine = job == jobs_.end() ? "off" : job->second.enabled ? "on" : "paused";
      if (pref != engine && failure_.empty()) {
        failure_ = "the preference of cloud " + cloud + (cloud == active ? " (active)" : "") + " reads \"" +
                   pref + "\" but the engine's job is \"" + engine + "\"";
      }
    }
  }

  // Every request of another applet is answered exactly once, about the
  // cloud it asked for: the other applet waits for that one answer. One
  // that a sign-out, a new cloud list or the engine's end overtook, or
  // whose engine answer never came, may go unanswered, never answered twice.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [id, request] : external_) {
      if (!failure_.empty()) break;
      if (request.answers > 1) {
        failure_ = request.name + " " + id + " was answered " + std::to_string(request.answers) + " times";
      } else if (request.answers == 0 && !dropped && !request.overtaken) {
        failure_ = request.name + " " + id + " was never answered";
      } else if (request.answers == 1 && !request.cloudId.empty() && !request.answeredCloud.empty() &&
                 request.answeredCloud != request.cloudId) {
        failure_ = request.name + " " + id + " about " + request.cloudId + " was answered about " +
                   request.answeredCloud;
      }
    }
  }

  // No bounded wait ran out unless the run dropped an answer it waited for.
  bool interrupted;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    interrupted = interruptedSignIn_;
  }
  if (scheduler_.timedOutWaits() > 0 && !dropped && !interrupted && scheduler_.deterministic()) {
    fail(std::to_string(scheduler_.timedOutWaits()) + " bounded waits ran out though every answer came");
  }

  // filesync.db is sound and its folders exist: a record of a folder that
  // is not there points the engine at nothing.
  const std::string path = options_.home + "/.local/share/Vantrel/Yarrow/filesync.db";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const std::string result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      if (result != "ok") fail("filesync.db integrity_check: " + result);
    }
    sqlite3_finalize(statement);
  } else {
    fail("filesync.db cannot be opened");
  }
  sqlite3_close(db);

  // The engine's jobs point at folders that exist.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [key, job] : jobs_) {
      struct stat info {};
      if (!job.localPath.empty() && (stat(job.localPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) &&
          failure_.empty()) {
        failure_ =
            "the job of cloud " + key.second + " syncs the folder " + job.localPath + ", which is not there";
      }
    }
  }

  // Every reply the host built was released.
  if (ledger_.outstanding() != 0) fail("host contract: a host reply was never released");
  for (const std::string& violation : ledger_.takeViolations()) fail("host contract: " + violation);
}

RunResult Run::go() {
  current = this;
  init_.sendMessage = &Run::SendCallback;
  init_.logMessage = &Run::LogCallback;
  platform::SetCurrentClock(&scheduler_);
  plan();
  std::string stuck;
  RunResult result;
  if (!scheduler_.run(stuck)) {
    fail("a thread stayed blocked outside the clock (a lock held across a wait?) during " + stuck);
  } else if (options_.invariants) {
    scheduler_.at(milliseconds(0), "checks", [this] { checkInvariants(); });
    if (!scheduler_.run(stuck)) fail("a thread stayed blocked during the checks: " + stuck);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  result.passed = failure_.empty();
  result.invariant = failure_;
  std::ostringstream out;
  for (const std::string& line : trace_) out << line << '\n';
  result.trace = out.str();
  return result;
}

RunResult RunSeed(const RunOptions& options) {
  auto run = std::make_unique<Run>(options);
  RunResult result = run->go();
  // The applet stays loaded: the process ends after the run.
  run.release();
  return result;
}

}  // namespace simulation
