// One "sync.out.notify.job.status" through the panel's processMessage, with
// everything it sends, against an honest floor: the same status parsed once
// with compiled queries, the same decision, the same outgoing payloads (byte
// for byte the texts the applet sends, checked before the runs) built with an
// escaping text writer and handed to the same host callback, with the same
// synchronous questions, under one queue lock.
//
// The host formats every log line at or above its level (info, 30) as a real
// host would; the localized texts are non-empty and the clouds' records hold
// quota figures and recent files. Scale cases: the number of listed clouds
// (the statuses go round them), the number of item errors of an error status,
// and the number of host threads delivering statuses at once.
//
// Set TESSALY_BENCH_DUMP=1 to print what one status of each kind sends.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/cloud/CloudProperties.h"
#include "tessaly/applet.h"
#include "utils/xml/XmlPayload.h"

// Puts the panel into the state of a signed-in user with the engine running
// and the UI started, with view texts of its own.
class EngineStatusTestAccess {
 public:
  // Writes the flags directly, in place of the sign-in and engine messages that would otherwise
  // have to be delivered. StartApplet calls it on both sides of the user context delivery.
  static void makeOperational(TessalyBLMessageProcessor& p) {
    p.signInFlags.signInTasksDone = true;
    p.signInFlags.engineAuthGranted = true;
    p.uiFlags.engineRunning = true;
    p.uiFlags.uiInitialized = true;
    p.uiFlags.panelVisible = true;
  }
  static DisplayData& display(TessalyBLMessageProcessor& p) { return p.displayData; }
};

namespace {

// Lines below this level are dropped before they are formatted and so cost almost nothing.
constexpr int kHostLogLevel = 30;

// ---- The host ---------------------------------------------------------------

std::atomic<long> viewsSent{0};
std::atomic<long> linesFormatted{0};
// While set, HostSend appends each message sent on this thread to the list. Benchmark threads
// leave it null and pay only for the test.
thread_local std::vector<std::string>* capture = nullptr;

// One comparable text per message, for example
// "Applet|Q7Container_BL|1.0|HideStatusBar|async|<container/>". Source fields and instance ids are
// left out, so they play no part in comparing the floor with the applet.
std::string Line(const MessageStruct* record) {
  return std::string(record->targetType) + "|" + record->targetID + "|" + record->targetVersion + "|" +
         record->message + "|" + (record->isAsync ? "async" : "sync") + "|" + record->xmlData;
}

// Answers the preference read of tray notifications "1" and the container's
// window question "true"; everything else "".
const char* HostSend(const MessageStruct* record, TessalyReleaseFunction* /*releaseSlot*/) {
  // The replies below are string literals, so the release slot is left untouched and the caller
  // has nothing to give back.
  if (capture != nullptr) capture->push_back(Line(record));
  const char* name = record->message != nullptr ? record->message : "";
  if (std::strcmp(name, "UPDATE_VIEW") == 0) viewsSent++;
  if (std::strcmp(name, "IsWindowVisible") == 0) return "true";
  if (record->xmlData != nullptr && std::strstr(record->xmlData, "showTrayNotifications") != nullptr) {
    return "1";
  }
  return "";
}

void HostLog(int32_t level, const char* /*module*/, const char* /*component*/, const char* /*text*/,
             const char* /*tag*/, const char* format, ...) {
  if (level < kHostLogLevel) return;
  // Longer lines are cut to fit, since vsnprintf writes no more than the given size.
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // Keeps the compiler from dropping the formatting, whose result nobody reads.
  benchmark::DoNotOptimize(line);
  linesFormatted.fetch_add(1, std::memory_order_relaxed);
}

// ---- Statuses -------------------------------------------------------------------

std::string CloudId(int index) { return "cloud-" + std::to_string(index); }

// For cloud-0, "idle", "complete" and no errors this gives a message with cloudid cloud-0,
// majorstate idle, minorstate complete and status idle. The errors element is written only for a
// positive count, with paths ending in f0.txt, f1.txt and so on.
std::string Status(const std::string& cloudId, const char* major, const char* minor, int itemErrors) {
  std::string xml = "<message><cloudid>" + cloudId + "</cloudid><majorstate>" + major +
                    "</majorstate><minorstate>" + minor + "</minorstate><status>" + major + "</status>";
  if (itemErrors > 0) {
    xml += "<errors>";
    for (int i = 0; i < itemErrors; ++i) {
      xml += "<error path=\"/home/u/Orvane Files/f" + std::to_string(i) +
             ".txt\" type=\"server_err\" code=\"upload_failed\"/>";
    }
    xml += "</errors>";
  }
  return xml + "</message>";
}

// The record points into payload, which must therefore outlive it and stay unchanged. Fields not
// set here are zero, so the status is neither asynchronous nor bound to the main thread.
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

// Starts from a status record and changes the sender, target type and name, so the message arrives
// as one from the container applet.
const char* Deliver(const char* name, const std::string& payload) {
  MessageStruct record = StatusRecord(payload);
  record.targetType = "Applet";
  record.sourceID = "Q7Container_BL";
  record.message = name;
  TessalyReleaseFunction release = nullptr;
  const char* reply = processMessage(&record, &release);
  if (release != nullptr) release(reply);
  return reply;
}

// ---- The applet's state ---------------------------------------------------------

int listedClouds = 0;

// Lists `clouds` private clouds (once per count; the first is active) with
// quota figures and recent files in their records.
void StartApplet(int clouds) {
  // The static initializer runs once per process, so initialize is not repeated when a later case
  // asks for another number of clouds.
  static const bool started = [] {
    InitializationStructure init{};
    init.sendMessage = &HostSend;
    init.logMessage = &HostLog;
    initialize("<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>", &init);
    return true;
  }();
  benchmark::DoNotOptimize(started);
  // A repeated call with the same count keeps the applet as the earlier statuses left it.
  if (listedClouds == clouds) return;
  TessalyBLMessageProcessor& p = *TessalyBLMessageProcessor::GetInstance();
  EngineStatusTestAccess::makeOperational(p);
  std::string list;
  for (int i = 0; i < clouds; ++i) {
    if (i > 0) list += ", ";
    list += "{\"id\": \"" + CloudId(i) + "\", \"etag\": \"1\", \"name\": \"Team " + std::to_string(i) +
            "\", \"private\": true}";
  }
  // The cloud list is JSON inside a second XML document, which travels in a CDATA section so that
  // its markup needs no escaping in the outer one.
  Deliver("UserContextData",
          "<userContext><feature-response><feature-entry id=\"ovd.fw.ovePrivate\" state=\"ENABLED\"><data>"
          "<![CDATA[<feature-data><grv-response><status>200</status><payload>[" +
              list +
              "]</payload></grv-response></feature-data>]]></data></feature-entry></feature-response>"
              "</userContext>");
  // Set again so that the flags hold whatever the delivery above did to them.
  EngineStatusTestAccess::makeOperational(p);
  p.getOvePrivate().setActiveCloud(CloudId(0), "Team 0");
  DisplayData& texts = EngineStatusTestAccess::display(p);
  // The ampersand makes the escaping visible in the payload comparison: a missing or extra escape
  // changes the text.
  texts.syncingStatusText = "Syncing your files & folders";
  texts.syncedStatusText = "All files are up to date";
  texts.pausedStatusText = "Paused";
  texts.syncErrorStatusText = "Some files could not sync";
  texts.outOfStorageStatusText = "Out of storage";
  texts.statusBarSyncPaused = "Sync paused";
  texts.percentageText = "@#<percentage>@#% used";
  texts.quotaText = "@#<usedSpace>@# of @#<totalSpace>@# used";
  texts.bytesText = "@#<space>@# B";
  texts.kbText = "@#<space>@# KB";
  texts.mbText = "@#<space>@# MB";
  texts.gbText = "@#<space>@# GB";
  texts.tbText = "@#<space>@# TB";
  texts.decimalSeperator = ".";
  // The "#" is replaced by the file's name, giving for example "Could not sync f0.txt".
  texts.errorStringOne = "Could not sync #";
  texts.errorStringMany = "Some files could not sync";
  texts.errOutOfStorageNotification = "Storage full";
  for (int i = 0; i < clouds; ++i) {
    p.getPreferencesData().setSyncPreference(CloudId(i), "on");
    texts.cloudDisplayMap.update(CloudId(i), [i](CloudDisplayRecord& record) {
      // The total is 2147483648 bytes and the used space 536870912, which is the 25% and the 512
      // MB of 2 GB written below. The index adds a few bytes, so the clouds differ. The LL suffix
      // is needed because the total does not fit a 32-bit int.
      record.totalSpace = 2LL << 30;
      record.usedSpace = (1LL << 29) + i;
      record.percentageText = "25% used";
      record.quotaText = "512 MB of 2 GB used";
      for (int f = 0; f < 10; ++f)
        record.changedFiles.push_back("/home/u/Orvane Files/r" + std::to_string(f));
    });
  }
  // Set last, so the early return above is taken only after a complete set-up.
  listedClouds = clouds;
}

// The statuses of one scale case, in delivery order: each cloud syncing then
// synced (or failing with item errors, then synced again).
std::vector<std::string> Statuses(int clouds, int itemErrors) {
  // The phases are the outer loop, so all clouds start before the first one finishes. Two clouds
  // without errors give cloud-0 syncing, cloud-1 syncing, cloud-0 complete, cloud-1 complete, and
  // in general there are two statuses per cloud.
  std::vector<std::string> out;
  for (int phase = 0; phase < 2; ++phase) {
    for (int i = 0; i < clouds; ++i) {
      if (phase == 1) {
        out.push_back(Status(CloudId(i), "idle", "complete", 0));
      } else if (itemErrors > 0) {
        out.push_back(Status(CloudId(i), "idle", "item_errors", itemErrors));
      } else {
        out.push_back(Status(CloudId(i), "syncing", "transferring", 0));
      }
    }
  }
  return out;
}

// Takes the number of clouds and the number of item errors as its two arguments.
void BM_Applet(benchmark::State& state) {
  const int clouds = static_cast<int>(state.range(0));
  const int itemErrors = static_cast<int>(state.range(1));
  // One thread sets up the shared applet. The others only build their own lists before the loop,
  // and the library lets no thread start iterating until all have reached it.
  if (state.thread_index() == 0) StartApplet(clouds);
  const std::vector<std::string> statuses = Statuses(clouds, itemErrors);
  std::vector<MessageStruct> records;
  // The records point into the strings of statuses, which therefore stays const and in scope for
  // the whole run.
  for (const std::string& status : statuses) records.push_back(StatusRecord(status));
  // Each thread starts at a different status. With 4 clouds there are 8 statuses, and 4 threads
  // start at 0, 1, 2 and 3.
  size_t i = static_cast<size_t>(state.thread_index());
  for (auto _ : state) {
    TessalyReleaseFunction release = nullptr;
    const char* reply = processMessage(&records[i++ % records.size()], &release);
    benchmark::DoNotOptimize(reply);
    // The release is part of the measured time, as a host has to pay for it too.
    if (release != nullptr) release(reply);
  }
  state.SetItemsProcessed(state.iterations());
}

// ---- The floor --------------------------------------------------------------------

// What the floor knows of a cloud: its quota figures as the view shows them.
struct FloorCloud {
  std::string percentage;
  std::string percentageText;
  std::string quotaText;
  std::string usedSpaceText;
  std::string usedSpaceInBytes;
  std::string totalSpaceInBytes;
  std::string totalSpaceText;
  std::vector<std::string> errors;
  // Number of the last view state: 8 syncing, 4 synced, 32 error, 0 before any status. It serves
  // only to detect a change of view.
  int view = 0;
};

struct Floor {
  std::mutex queueLock;
  // Latest status text by cloud id, used under queueLock.
  std::map<std::string, std::string> pending;
  std::map<std::string, FloorCloud> clouds;
  std::string activeCloud;
  int lastViewSent = 0;
  // True from the first syncing status until a synced or error status hides the bar again.
  bool statusBarShown = false;
};

Floor floorState;

// Must run after StartApplet, because it reads the figures from the records that StartApplet has
// filled.
void FloorSetUp(int clouds) {
  TessalyBLMessageProcessor& p = *TessalyBLMessageProcessor::GetInstance();
  floorState.clouds.clear();
  for (int i = 0; i < clouds; ++i) {
    const CloudDisplayRecord record = p.getDisplayData().cloudDisplayMap.get(CloudId(i));
    FloorCloud& cloud = floorState.clouds[CloudId(i)];
    char number[64];
    // "%f" writes six decimals, so cloud-0 gets "25.000000".
    std::snprintf(number, sizeof number, "%f", 100.0 * record.usedSpace / record.totalSpace);
    cloud.percentage = number;
    cloud.percentageText = record.percentageText;
    cloud.quotaText = record.quotaText;
    cloud.usedSpaceText = p.getSpaceString(record.usedSpace);
    cloud.usedSpaceInBytes = std::to_string(record.usedSpace);
    cloud.totalSpaceInBytes = std::to_string(record.totalSpace);
    cloud.totalSpaceText = p.getSpaceString(record.totalSpace);
  }
  floorState.activeCloud = CloudId(0);
  // No view has the number 0, so the first status of the active cloud is certain to send a view.
  floorState.lastViewSent = 0;
  floorState.statusBarShown = false;
}

// Calls the host callback directly with a record on the stack. The null slot is allowed because
// HostSend does not use it, and the returned text is a literal that outlives the record.
const char* Send(const char* target, const char* version, const char* message, const std::string& xml,
                 bool async) {
  MessageStruct record{};
  record.version = 4;
  record.targetType = "Applet";
  record.targetID = target;
  record.targetVersion = version;
  record.targetInstanceID = "";
  record.sourceID = "Tessaly_BL";
  record.sourceVersion = "";
  record.sourceInstanceID = "";
  record.message = message;
  record.xmlData = xml.c_str();
  record.isAsync = async ? 1 : 0;
  record.requestID = "";
  return HostSend(&record, nullptr);
}

// Escapes the text but not the name, so names must be valid as they stand. The text "a & b" under
// the name message becomes <message>a &amp; b</message>.
void Element(std::string& out, const char* name, const std::string& text) {
  out.append("<").append(name).append(">");
  YarrowUtils::XmlPayload::AppendEscapedText(out, text);
  out.append("</").append(name).append(">");
}

void Icon(const char* type) {
  std::string xml = "<?xml version=\"1.0\"?><NotificationIconData>";
  Element(xml, "iconType", type);
  xml += "<showCount>false</showCount><count>0</count></NotificationIconData>";
  Send("Q7Container_BL", "1.0", "ChangeNotificationIcon", xml, true);
}

// Shared by the status bar and the alert. The tray notification writes its own block, which has an
// empty version.
constexpr char kReceiver[] =
    "<ActionReceiverClientInfo><id>Tessaly_BL</id><version>1.0</version><instanceId></instanceId>"
    "</ActionReceiverClientInfo>";

// The view's escaped texts are escaped once more by the writer.
std::string Encoded(const std::string& text) {
  // Reads each input character once, so an ampersand it has just written is not escaped again.
  // Together with Element, "files & folders" ends up as "files &amp;amp; folders" in the view.
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "&quot;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Handles one status from parsing to the view update: it finds the cloud, picks the view by major
// and minor state, sends that state's messages, then the icon, and last the view if it has
// changed. The order of the sends matters, because the comparison with the applet goes position by
// position.
void FloorStatus(const std::string& xml) {
  // Static, so the queries are compiled on the first call only and later statuses pay just for
  // evaluating them.
  static const pugi::xpath_query cloudQuery("//message/cloudid");
  static const pugi::xpath_query majorQuery("//message/majorstate");
  static const pugi::xpath_query minorQuery("//message/minorstate");
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return;
  const std::string cloudId = cloudQuery.evaluate_string(document);
  const std::string major = majorQuery.evaluate_string(document);
  const std::string minor = minorQuery.evaluate_string(document);
  // Asked before the cloud is looked up, so a status for an unknown cloud still sends this one
  // question. The reply is not used, here or at the second asking below.
  Send("Q7Container_BL", "", "IsPanelHidden", "Tessaly_BL", false);
  auto found = floorState.clouds.find(cloudId);
  if (found == floorState.clouds.end()) return;
  {
    // The one queue lock of a status.
    std::lock_guard<std::mutex> guard(floorState.queueLock);
    // The entry is stored and removed at once. It stands for the cost of queueing a status and
    // taking it out again.
    floorState.pending[cloudId] = xml;
    floorState.pending.erase(cloudId);
  }
  Send("Q7Container_BL", "", "IsPanelHidden", "Tessaly_BL", false);
  FloorCloud& cloud = found->second;
  const DisplayData& texts = TessalyBLMessageProcessor::GetInstance()->getDisplayData();
  std::string statusText;
  const char* viewName = nullptr;
  // Only the syncing branch changes this, so synced and error statuses both send the "normal"
  // icon.
  const char* icon = "normal";
  bool error = false;
  if (major == "syncing" && minor == "transferring") {
    cloud.view = 8;
    statusText = texts.syncingStatusText;
    viewName = "OL_STATE_SYNCING";
    icon = "sync";
    // When several clouds start syncing one after another, only the first shows the bar. The alert
    // below is sent for each syncing status.
    if (!floorState.statusBarShown) {
      std::string bar = "<?xml version=\"1.0\"?><StatusBar>";
      Element(bar, "message", texts.syncingStatusText);
      bar +=
          "<progress></progress><actionText></actionText><imageType>spinner</imageType><actionType>pause"
          "</actionType><onActionMessage>StatusBarPauseSync</onActionMessage><context></context>";
      bar += kReceiver;
      bar += "</StatusBar>";
      Send("Q7Container_BL", "1.0", "ShowStatusBar", bar, true);
      floorState.statusBarShown = true;
    }
    std::string alert =
        "<?xml version=\"1.0\"?><AlertData><showIcon>false</showIcon><iconType>panel</iconType><titleText>"
        "</titleText><alertText></alertText><isModal>false</isModal><isAutoRetry>false</isAutoRetry>"
        "<onActionMessage>NoInternetScrimClick</onActionMessage><context></context><okText></okText>"
        "<cancelText></cancelText><visibilityState>hide_no_network</visibilityState>";
    alert += kReceiver;
    alert += "</AlertData>";
    Send("Q7Container_BL", "1.0", "ShowAlert", alert, false);
  } else if (major == "idle" && minor == "complete") {
    cloud.view = 4;
    statusText = texts.syncedStatusText;
    viewName = "OL_STATE_SYNCED";
    // Sent for each synced status, even if the bar is already hidden.
    Send("Q7Container_BL", "1.0", "HideStatusBar", "<container/>", true);
    floorState.statusBarShown = false;
  } else {
    cloud.view = 32;
    error = true;
    statusText = texts.syncErrorStatusText;
    viewName = "OL_STATE_SYNC_ERROR";
    Send("Q7Container_BL", "1.0", "HideStatusBar", "<container/>", true);
    floorState.statusBarShown = false;
    // A synchronous question whose answer is not used. It is sent because the comparison expects
    // it.
    Send("Q7Container_BL", "", "IsWindowVisible", "", false);
    // At most 50 entries; one or several errors decide the message.
    cloud.errors.clear();
    int count = 0;
    std::string firstPath;
    for (pugi::xml_node item : document.document_element().child("errors").children("error")) {
      // Stops at the 51st error, so 500 errors leave 50 entries and a count of 51. The code below
      // only needs to tell none, one and several apart.
      if (++count > 50) break;
      if (count == 1) firstPath = item.attribute("path").value();
      // Copies the item's attributes in order and adds the cloud, for example <error
      // path="/home/u/Orvane Files/f0.txt" type="server_err" code="upload_failed"
      // cloudId="cloud-0"/>.
      std::string entry = "<error";
      for (pugi::xml_attribute attribute : item.attributes()) {
        entry.append(" ").append(attribute.name()).append("=\"");
        YarrowUtils::XmlPayload::AppendEscapedAttribute(entry, attribute.value());
        entry += "\"";
      }
      entry.append(" cloudId=\"").append(cloudId).append("\"/>");
      cloud.errors.push_back(std::move(entry));
    }
    if (count > 0) {
      std::string message = texts.errorStringMany;
      if (count == 1) {
        message = texts.errorStringOne;
        const size_t slash = firstPath.rfind('/');
        const size_t hash = message.find('#');
        if (hash != std::string::npos) {
          // Puts the part after the last slash in place of the "#": "/home/u/Orvane Files/f0.txt"
          // gives "f0.txt". A path without a slash just removes the "#".
          message.replace(hash, 1, slash == std::string::npos ? "" : firstPath.substr(slash + 1));
        }
      }
      const std::string pref =
          "<?xml version=\"1.0\"?><q7prefs><appID>com.vantrel.vov.notifications</appID><key>"
          "files.general.showTrayNotifications</key><default>1</default><encrypted>false</encrypted></"
          "q7prefs>";
      // The notification depends on the host's answer, so this send is synchronous. HostSend
      // recognizes the preference key in the payload and answers "1".
      if (std::strcmp(Send("Q7Prefs_CoreExt", "1.0", "GetValue", pref, false), "1") == 0) {
        std::string context = "<?xml version=\"1.0\"?><clickAction>";
        Element(context, "cloudId", cloudId);
        context += "</clickAction>";
        std::string tray =
            "<?xml version=\"1.0\"?><TrayNotificationData><iconType>error</iconType><title></title>";
        Element(tray, "message", message);
        tray +=
            "<notificationID></notificationID><image></image><viewDetails><viewType></viewType>"
            "<primaryCta></primaryCta><secondaryCta></secondaryCta></viewDetails><activityRequired>false"
            "</activityRequired><onActionMessage>TrayNotificationclicked</onActionMessage>";
        // The context is an XML document of its own. Element escapes it, so it is carried as text
        // and its tags do not become part of the notification's structure.
        Element(tray, "context", context);
        tray +=
            "<contextHasLocalizationInfo>false</contextHasLocalizationInfo><ActionReceiverClientInfo><id>"
            "Tessaly_BL</id><version></version><instanceId></instanceId></ActionReceiverClientInfo>"
            "</TrayNotificationData>";
        Send("TrayNotificationManager_CoreExt", "1.0", "ShowTrayNotification", tray, true);
      }
    }
  }
  // Sent for each status of a known cloud, also when the cloud is not the active one.
  Icon(icon);
  // Only the active cloud reaches the view, and only when its view number changes. With 4 clouds,
  // 2 of the 8 statuses in a round send an UPDATE_VIEW, both for cloud-0.
  if (cloudId != floorState.activeCloud || cloud.view == floorState.lastViewSent) return;
  floorState.lastViewSent = cloud.view;
  std::string view = "<?xml version=\"1.0\"?><data><viewUpdate>";
  Element(view, "percentage", cloud.percentage);
  // Texts meant for display go through Encoded first and are thus escaped twice. The plain figures
  // and the used-space text are escaped once.
  Element(view, "percentageText", Encoded(cloud.percentageText));
  Element(view, "quotaText", Encoded(cloud.quotaText));
  Element(view, "usedSpaceText", cloud.usedSpaceText);
  Element(view, "usedSpaceInBytes", cloud.usedSpaceInBytes);
  Element(view, "totalSpaceInBytes", cloud.totalSpaceInBytes);
  Element(view, "statusText", Encoded(statusText));
  Element(view, "totalSpaceText", Encoded(cloud.totalSpaceText));
  Element(view, "currentViewState", viewName);
  // Present only for the error view, and last in the update, where the comparison expects it.
  if (error) Element(view, "errorType", "KestrunStateSyncItemError");
  view += "</viewUpdate></data>";
  Send("Tessaly_UI", "1.0", "UPDATE_VIEW", view, true);
}

void BM_Floor(benchmark::State& state) {
  const int clouds = static_cast<int>(state.range(0));
  const int itemErrors = static_cast<int>(state.range(1));
  if (state.thread_index() == 0) {
    StartApplet(clouds);
    // Follows StartApplet, whose cloud records it copies, and puts the view and status bar back to
    // their starting values.
    FloorSetUp(clouds);
  }
  const std::vector<std::string> statuses = Statuses(clouds, itemErrors);
  size_t i = static_cast<size_t>(state.thread_index());
  for (auto _ : state) FloorStatus(statuses[i++ % statuses.size()]);
  state.SetItemsProcessed(state.iterations());
}

// The floor sends what the applet sends: one round of each case, compared
// line by line (target, name, sync or async, payload).
bool FloorMatchesApplet(int clouds, int itemErrors) {
  StartApplet(clouds);
  // The floor starts again with view 0, while the applet may still be at the synced view of the
  // case before. Both send the first view all the same, because a case opens with a syncing or
  // error status, which differs from either.
  FloorSetUp(clouds);
  TessalyBLMessageProcessor& p = *TessalyBLMessageProcessor::GetInstance();
  (void)p;
  std::vector<std::string> applet;
  std::vector<std::string> floor;
  const std::vector<std::string> statuses = Statuses(clouds, itemErrors);
  // The second round starts from the state the first one left, so decisions that depend on the
  // last view or on the status bar are compared too.
  for (int round = 0; round < 2; ++round) {
    for (const std::string& status : statuses) {
      // The capture list is switched before each half, so the same status fills one list through
      // the applet and the other through the floor. It records only what is sent on this thread.
      capture = &applet;
      MessageStruct record = StatusRecord(status);
      TessalyReleaseFunction release = nullptr;
      const char* reply = processMessage(&record, &release);
      if (release != nullptr) release(reply);
      capture = &floor;
      FloorStatus(status);
      capture = nullptr;
    }
  }
  if (applet == floor) return true;
  // Runs to the end of the longer list, with "(none)" in place of a message that one side did not
  // send. Only the first difference is printed, since those after it are often just shifted.
  for (size_t i = 0; i < applet.size() || i < floor.size(); ++i) {
    const std::string a = i < applet.size() ? applet[i] : "(none)";
    const std::string f = i < floor.size() ? floor[i] : "(none)";
    if (a != f) {
      std::fprintf(stderr, "clouds %d errors %d, message %zu differs:\n applet %s\n floor  %s\n", clouds,
                   itemErrors, i, a.c_str(), f.c_str());
      break;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TESSALY_BENCH_DUMP") != nullptr) {
    StartApplet(4);
    std::vector<std::string> sent;
    capture = &sent;
    // The variable's value is also the number of item errors: 1 prints error statuses with one
    // item each, while 0 or a text that is not a number prints syncing statuses.
    for (const std::string& status : Statuses(2, std::atoi(std::getenv("TESSALY_BENCH_DUMP")))) {
      std::printf("==> %s\n", status.c_str());
      TessalyReleaseFunction release = nullptr;
      MessageStruct record = StatusRecord(status);
      // The messages are captured while this call runs and are printed and cleared before the next
      // status, so each group belongs to the status printed above it.
      processMessage(&record, &release);
      for (const std::string& line : sent) std::printf("  %s\n", line.c_str());
      sent.clear();
    }
    // The list is local to this block, so the pointer must not outlive it.
    capture = nullptr;
    return 0;
  }
  bool same = true;
  for (int clouds : {1, 4}) {
    // The call stands before "&& same", so later cases are still run and reported after one has
    // failed. The count 500 covers the limit of 50 entries.
    for (int errors : {0, 1, 50, 500}) same = FloorMatchesApplet(clouds, errors) && same;
  }
  // Leaves before any timing, as a floor that sends something else would be no measure for the
  // applet.
  if (!same) return 1;
  for (auto* run : {&BM_Floor, &BM_Applet}) {
    const char* name = run == &BM_Floor ? "Floor" : "Applet";
    // Three series for each function: more clouds without errors, more errors with one cloud, and
    // more threads with four clouds. Each one varies a single quantity.
    for (int clouds : {1, 4, 16, 64}) benchmark::RegisterBenchmark(name, run)->Args({clouds, 0});
    for (int errors : {50, 500}) benchmark::RegisterBenchmark(name, run)->Args({1, errors});
    for (int threads : {4, 16}) benchmark::RegisterBenchmark(name, run)->Args({4, 0})->Threads(threads);
  }
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  return 0;
}
