/*
 * Plays a sync engine: it turns requests into XML answers and scripted notifications, and hands
 * them to the callback given at construction. A request name yields a kind, the kind picks the
 * scripted status and details, and the finished message goes either into a queue served by worker
 * threads or onto one fresh thread that the sender waits for. One mutex guards the state, and one
 * condition variable reports each change to workers, waiting senders and settle(). The callback
 * runs without that mutex, so it may call back into the engine. Once stop() has run, nothing more
 * is queued or delivered.
 */
#include "peers/EnginePeer.h"

#include <algorithm>
#include <iterator>
#include <pugixml.hpp>

#include "Guid.h"
#include "XmlText.h"

namespace simhost {
namespace {

constexpr const char* kSyncRequest = "sync.in.request.";
constexpr const char* kFsuiRequest = "fsui.in.request.";

// The requests the engine knows, by the name after their prefix.
constexpr const char* kSyncKinds[] = {
    "job.create",      "job.destroy",     "job.enable",       "job.disable",     "job.restart",
    "job.getmetadata", "job.getquota",    "job.getstatus",    "job.geturl",      "job.getpath",
    "app.getbucketid", "observer.create", "observer.destroy", "preferences.get", "preferences.update",
};
constexpr const char* kFsuiKinds[] = {
    "favorite.create",
    "favorite.destroy",
    "customfoldericon.create",
    "customfoldericon.destroy",
};

// The notifications a scenario may make the engine send.
constexpr const char* kNotifications[] = {"status",    "progress",     "quota",
                                          "fileevent", "fileprogress", "menuselected"};

// What the engine answers a request with; "none" sends no answer.
constexpr const char* kStatuses[] = {"success",      "already_exists", "remote_path_conflict",
                                     "connectivity", "unauthorized",   "does_not_exist",
                                     "none"};

// Children of a request that its answer carries back.
constexpr const char* kEchoed[] = {"userid", "cloudid", "requestid", "job",
                                   "action", "path",    "url",       "observerid"};

// The engine's own details in answers of some kinds, before any scripted
// children: element name and text (a fresh GUID when the text is empty).
struct Detail {
  const char* kind;
  const char* element;
  const char* text;
};
// Both job.getquota rows apply to one answer, since buildAnswer() walks the whole table. A row is
// skipped when the answer already has that element, so an "observerid" sent with the request is
// kept.
constexpr Detail kDetails[] = {
    {"observer.create", "observerid", ""},
    {"job.getquota", "total", "10737418240"},
    {"job.getquota", "used", "1073741824"},
    {"app.getbucketid", "bucketid", "SIMBUCKET0001"},
    {"job.geturl", "url", "https://files.example.com/"},
};

template <typename List>
bool Contains(const List& list, const std::string& word) {
  // The list holds C strings but `word` is a std::string, so this compares text and not addresses.
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The request kind of a message name ("job.create"), or "" when the engine
// does not know the request. `answerName` is set to the name of its answer.
std::string KindOf(const std::string& name, std::string& answerName) {
  for (const auto& [prefix, answerPrefix] :
       {std::pair{kSyncRequest, "sync.out.response."}, std::pair{kFsuiRequest, "fsui.out.response."}}) {
    if (!StartsWith(name, prefix)) continue;
    // "sync.in.request.job.create" loses its 16-character prefix and leaves "job.create", which
    // gives the answer name "sync.out.response.job.create".
    const std::string kind = name.substr(std::string(prefix).size());
    // This compares pointers, which works because `prefix` is a copy of the constant itself. A
    // prefix passed in as another string would need a text comparison.
    const bool known = prefix == kSyncRequest ? Contains(kSyncKinds, kind) : Contains(kFsuiKinds, kind);
    if (!known) return "";
    answerName = answerPrefix + kind;
    return kind;
  }
  return "";
}

// Scripts are stored under the bare kind without its prefix, so the two lists must not share a
// name.
bool IsKnownKind(const std::string& kind) { return Contains(kSyncKinds, kind) || Contains(kFsuiKinds, kind); }

// Appends the children of the fragment `extra` to `root`; false when it is
// not XML.
bool AppendFragment(pugi::xml_node root, const std::string& extra) {
  if (extra.empty()) return true;
  pugi::xml_document fragment;
  // The wrapper element allows several siblings or bare text in `extra`. An unclosed "<open>"
  // becomes "<extra><open></extra>", whose end tag does not match, so loading fails.
  if (!fragment.load_string(("<extra>" + extra + "</extra>").c_str())) return false;
  for (pugi::xml_node child : fragment.child("extra").children()) root.append_copy(child);
  return true;
}

// Runs the same append on a scratch document, so what script() accepts will also append when the
// answer is built.
bool IsFragment(const std::string& extra) {
  pugi::xml_document doc;
  return AppendFragment(doc.append_child("message"), extra);
}

Message FromEngine(const std::string& name, const pugi::xml_node& root) {
  Message m;
  m.sourceID = "KEST";
  m.message = name;
  m.xmlData = CompactXml(root);
  m.isAsync = true;
  return m;
}

}  // namespace

EnginePeer::EnginePeer(std::function<bool(const Message&)> deliver) : deliver_(std::move(deliver)) {}

EnginePeer::~EnginePeer() { stop(); }

std::string EnginePeer::NotificationName(const std::string& kind) {
  return Contains(kNotifications, kind) ? "sync.out.notify.job." + kind : "";
}

// Applies to answers dispatched from now on; those already queued still go out through the
// workers.
void EnginePeer::setMode(Mode mode) {
  std::lock_guard<std::mutex> lock(mutex_);
  mode_ = mode;
}

bool EnginePeer::script(const std::string& kind, const std::vector<std::string>& statuses,
                        const std::string& extra, std::string& error) {
  if (!IsKnownKind(kind)) {
    error = "the engine knows no request \"" + kind + "\"";
    return false;
  }
  if (statuses.empty()) {
    error = "an answer needs a status";
    return false;
  }
  for (const std::string& status : statuses) {
    if (!Contains(kStatuses, status)) {
      error = "unknown status \"" + status +
              "\" (success, already_exists, remote_path_conflict, connectivity, unauthorized, "
              "does_not_exist, none)";
      return false;
    }
  }
  if (!IsFragment(extra)) {
    error = "the children to add are not XML";
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Reached only after all checks, so a rejected call leaves the earlier script in force. A new
  // script starts again at its first status.
  scripts_[kind] = Script{statuses, 0, extra};
  return true;
}

bool EnginePeer::buildAnswer(const Message& request, const std::string& kind, Message& out) {
  std::string status = "success";
  std::string extra;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = scripts_.find(kind);
    if (it != scripts_.end()) {
      Script& script = it->second;
      status = script.statuses[script.next];
      // With {"remote_path_conflict", "success"} the index goes 0, 1, 1, so the second status
      // repeats. script() refuses an empty list, which keeps the index valid.
      if (script.next + 1 < script.statuses.size()) ++script.next;
      extra = script.extra;
    }
  }
  // The turn is already used up here: {"none", "success"} silences one request and answers the
  // next.
  if (status == "none") return false;
  std::string answerName;
  KindOf(request.message, answerName);

  pugi::xml_document requestDoc;
  const bool parsed = static_cast<bool>(requestDoc.load_string(request.xmlData.c_str()));
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("message");
  if (parsed) {
    // Only the text of the first child with each name is copied, in the order of kEchoed. A
    // payload that does not parse still gets an answer, just without these.
    for (const char* name : kEchoed) {
      pugi::xml_node echoed = requestDoc.child("message").child(name);
      if (echoed) root.append_child(name).text().set(echoed.text().get());
    }
  }
  root.append_child("type").text().set(answerName.c_str());
  root.append_child("status").text().set(status.c_str());
  for (const Detail& detail : kDetails) {
    if (kind != detail.kind || root.child(detail.element)) continue;
    const std::string text = *detail.text != '\0' ? detail.text : NewGuid();
    root.append_child(detail.element).text().set(text.c_str());
  }
  AppendFragment(root, extra);  // checked when scripted
  out = FromEngine(answerName, root);
  return true;
}

Answer EnginePeer::answer(const Message& message) {
  std::string answerName;
  const std::string kind = KindOf(message.message, answerName);
  if (kind.empty()) return Unknown();
  Message reply;
  // The status is chosen on the caller's thread, so scripted turns follow the order of the calls
  // and not of the deliveries.
  if (buildAnswer(message, kind, reply)) {
    Mode mode;
    {
      // The lock must end before the dispatch, because both paths below take the same
      // non-recursive mutex.
      std::lock_guard<std::mutex> lock(mutex_);
      mode = mode_;
    }
    if (mode == Mode::BeforeReturn) {
      deliverHeld(reply);
    } else {
      enqueue(std::move(reply), "answer:" + kind);
    }
  }
  return Constant("");
}

bool EnginePeer::notify(const std::string& kind, const std::string& cloudID, const std::string& extra,
                        std::string& error) {
  const std::string name = NotificationName(kind);
  if (name.empty()) {
    error = "the engine sends no notification \"" + kind +
            "\" (status, progress, quota, fileevent, fileprogress, menuselected)";
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("message");
  root.append_child("cloudid").text().set(cloudID.c_str());
  root.append_child("type").text().set(name.c_str());
  if (!AppendFragment(root, extra)) {
    error = "the children to add are not XML";
    return false;
  }
  // Notifications are queued in either mode. The lane is the cloud alone, so "status" and
  // "progress" of one cloud keep their order, and the prefix keeps a cloud id from sharing a lane
  // with a request kind.
  enqueue(FromEngine(name, root), "notify:" + cloudID);
  return true;
}

void EnginePeer::enqueue(Message message, std::string lane) {
  std::lock_guard<std::mutex> lock(mutex_);
  // After stop() the message is dropped silently, and notify() still returns true.
  if (stopping_) return;
  queue_.push_back(Queued{std::move(message), std::move(lane)});
  if (workers_.empty()) {
    for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { run(); });
  }
  // Workers, held senders and settle() wait on the same variable for different conditions, so
  // waking just one could pick a thread that cannot proceed.
  changed_.notify_all();
}

std::deque<EnginePeer::Queued>::iterator EnginePeer::nextDeliverable() {
  // With lane X being delivered and X2, Y1 queued, this finds Y1. Searching from the front keeps
  // each lane in order.
  return std::find_if(queue_.begin(), queue_.end(),
                      [this](const Queued& queued) { return busyLanes_.count(queued.lane) == 0; });
}

void EnginePeer::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || nextDeliverable() != queue_.end(); });
    if (stopping_) return;
    const auto found = nextDeliverable();
    Queued next = std::move(*found);
    queue_.erase(found);
    // Lane and count are set before unlocking; otherwise another worker could overtake in this
    // lane, or settle() could see an idle engine.
    busyLanes_.insert(next.lane);
    ++delivering_;
    lock.unlock();
    deliver_(next.message);
    lock.lock();
    busyLanes_.erase(next.lane);
    --delivering_;
    changed_.notify_all();
  }
}

void EnginePeer::deliverHeld(const Message& message) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    ++delivering_;
  }
  bool done = false;
  // The thread borrows `message` and `done` by reference, which holds because this function joins
  // it before returning.
  std::thread delivery([this, &message, &done] {
    deliver_(message);
    std::lock_guard<std::mutex> lock(mutex_);
    done = true;
    --delivering_;
    changed_.notify_all();
  });
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, kHeldSendLimit, [&done] { return done; })) {
      problems_.push_back(
          "the engine's " + message.message + " did not return within " +
          std::to_string(kHeldSendLimit.count()) +
          " s while the applet's send waited for it: does the applet hold a lock across its send?");
    }
  }
  // Joins without the mutex, since the delivery needs it to finish. After a reported timeout this
  // still waits, however long the callback takes.
  delivery.join();
}

bool EnginePeer::settle(std::chrono::milliseconds limit, std::string& problem) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Also true once stop() has begun, even if a delivery is still running.
  if (changed_.wait_for(lock, limit, [this] { return stopping_ || (queue_.empty() && delivering_ == 0); })) {
    return true;
  }
  problem = "the engine still had " + std::to_string(queue_.size() + static_cast<std::size_t>(delivering_)) +
            " message(s) to deliver " + std::to_string(limit.count()) + " ms after the step";
  return false;
}

std::vector<std::string> EnginePeer::takeProblems() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  out.swap(problems_);
  return out;
}

void EnginePeer::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // From here enqueue() returns before touching workers_, so the loop below can read it without
    // the lock. Running deliveries are finished, not interrupted.
    stopping_ = true;
    queue_.clear();
    changed_.notify_all();
  }
  // Workers are only started by the first message; none is added later.
  for (std::thread& worker : workers_) {
    // A callback may call stop() on a worker, and a thread cannot join itself; it stays joinable
    // for a later call from another thread.
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
  }
}

}  // namespace simhost
