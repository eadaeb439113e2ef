#include "panel/files/FileEvents.h"

#include <utility>

#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/AppletLog.h"
#include "utils/files/FileUtils.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::AutoAcquireCriticalSection;
using YarrowUtils::XMLParser2;

namespace {

inline constexpr AppletLog::Component kKestrunLog{"OstrelUIKestrunMessageProcessor"};

constexpr int32_t kCreate = 0;
constexpr int32_t kDelete = 1;
constexpr int32_t kKinds = 4;
// The summary of operations of more than one kind.
constexpr int32_t kMixed = -1;

// Which items a summary is about.
enum class Items { kSingle, kFiles, kFolders, kMixed };

// The four templates of one kind of summary, by Items.
struct SummaryTexts {
  const std::string& single;
  const std::string& files;
  const std::string& folders;
  const std::string& items;

  const std::string& forItems(Items items) const {
    switch (items) {
      case Items::kSingle:
        return single;
      case Items::kFiles:
        return files;
      case Items::kFolders:
        return folders;
      case Items::kMixed:
        break;
    }
    return this->items;
  }
};

SummaryTexts TextsOfKind(const DisplayData& texts, int32_t kind) {
  switch (kind) {
    case kCreate:
      return {texts.fileOrFolderAddedOne, texts.multipleFilesAdded, texts.multipleFoldersAdded,
              texts.multipleItemsAdded};
    case kDelete:
      return {texts.fileOrFolderRemovedOne, texts.multipleFilesRemoved, texts.multipleFoldersRemoved,
              texts.multipleItemsRemoved};
    case kMixed:
      // One item is always of one kind: the single text is never used.
      return {texts.multipleItemsUpdated, texts.multipleItemsUpdated, texts.multipleItemsUpdated,
              texts.multipleItemsUpdated};
    default:
      // Moves and overwrites.
      return {texts.fileOrFolderUpdatedOne, texts.multipleFilesUpdated, texts.multipleFoldersUpdated,
              texts.multipleItemsUpdated};
  }
}

std::string Attribute(const XMLParser2::StringMap& attributes, const char* name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

}  // namespace

FileEvents::FileEvents(DisplayData& displayData, FileEventServices& services)
    : displayData(displayData), services(services) {}

AppletMessageOutput FileEvents::RecentlyChangedFilesFromKestrun(const std::string& xmlData) {
  kKestrunLog.info("Recieved sync.out.notify.job.fileevent from Kestrun: %s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return AppletMessageOutput::Constant("Failure");
  std::string cloudId;
  document.stringValueForXQuery("//message/cloudid", cloudId);
  // Events of a cloud the panel does not list would keep records of it until
  // the process ends.
  if (!services.isKnownCloud(cloudId)) {
    kKestrunLog.warning("File event for cloud %s, which is not listed: ignored", cloudId.c_str());
    return AppletMessageOutput::Constant("Success");
  }

  // The events that count, read before the lock is taken.
  std::vector<fileOperationData> local;
  std::vector<std::pair<int32_t, std::string>> recorded;
  int count = 0;
  const XMLParser2::NodeList events = document.getNodeListForXQuery("//message/events/event", &count);
  for (void* event : events) {
    if (event == nullptr) continue;
    const XMLParser2::StringMap attributes = document.getAttrsMapOfNode(event);
    if (Attribute(attributes, "stage") != "after") continue;
    const std::string operation = Attribute(attributes, "operation");
    const std::string path = Attribute(attributes, operation == "move" ? "to" : "path");
    const auto kind = fileOperationTypeMap.find(operation);
    const int32_t type = kind == fileOperationTypeMap.end() ? kCreate : kind->second;
    const std::string error = Attribute(attributes, "err_type");
    if (!error.empty() && error != "success") continue;
    if (Attribute(attributes, "side") == "local") {
      local.push_back({type, path, Attribute(attributes, "is_folder") == "true"});
    }
    recorded.emplace_back(type, path);
  }

  AutoAcquireCriticalSection guard(recentlyChangedFilesLock);
  std::vector<fileOperationData>& pending = fileOperationMap[cloudId];
  bool& reset = recentFilesResetMap[cloudId];
  const bool startAfresh = reset;
  if (startAfresh) {
    pending.clear();
    reset = false;
  }
  pending.insert(pending.end(), local.begin(), local.end());
  displayData.cloudDisplayMap.update(cloudId, [&](CloudDisplayRecord& record) {
    if (startAfresh) {
      record.changedFiles.clear();
      record.deletedFiles.clear();
    }
    for (const auto& entry : recorded) {
      (entry.first == kDelete ? record.deletedFiles : record.changedFiles).push_back(entry.second);
    }
  });
  return AppletMessageOutput::Constant("Success");
}

void FileEvents::onSyncComplete(const std::string& cloudId) {
  std::vector<fileOperationData> operations;
  {
    AutoAcquireCriticalSection guard(recentlyChangedFilesLock);
    bool& reset = recentFilesResetMap[cloudId];
    const auto pending = fileOperationMap.find(cloudId);
    if (pending != fileOperationMap.end()) {
      // Under an earlier mark the list holds only what came before it.
      if (!reset) operations.swap(pending->second);
      pending->second.clear();
    }
    reset = true;
  }
  if (!operations.empty()) notificationHelper(cloudId, std::move(operations));
}

void FileEvents::notificationHelper(const std::string& cloudId, std::vector<fileOperationData> operations) {
  if (operations.empty()) return;
  int32_t counts[kKinds] = {};
  size_t folders = 0;
  for (const fileOperationData& operation : operations) {
    if (operation.operation >= 0 && operation.operation < kKinds) ++counts[operation.operation];
    if (operation.isFolder) ++folders;
  }
  const size_t files = operations.size() - folders;
  const std::string& lastPath = operations.back().path;

  int32_t summaryKind = kMixed;
  int32_t kinds = 0;
  for (int32_t kind = 0; kind < kKinds; ++kind) {
    if (counts[kind] > 0) {
      ++kinds;
      summaryKind = kind;
    }
  }
  if (kinds != 1) summaryKind = kMixed;

  Items items = Items::kMixed;
  if (folders == 0) {
    items = files == 1 ? Items::kSingle : Items::kFiles;
  } else if (files == 0) {
    items = folders == 1 ? Items::kSingle : Items::kFolders;
  }

  YarrowUtils::XmlPayload context("<clickAction/>");
  context.child("cloudId", cloudId);
  if (summaryKind != kMixed && summaryKind != kDelete && items != Items::kMixed) {
    context.child("path", lastPath);
  }

  std::string value;
  if (items == Items::kSingle) {
    // A path without "/" is the name itself.
    value = lastPath;
    YarrowUtils::FileUtils::GetFileNameFromPath(lastPath, value);
  } else {
    value =
        std::to_string(summaryKind == kMixed ? operations.size() : static_cast<size_t>(counts[summaryKind]));
  }
  std::string message = TextsOfKind(displayData, summaryKind).forItems(items);
  StringUtils::Replace(message, "#", value);

  TrayNotificationData notification;
  notification.iconType = TrayNotificationData::kIconInfo;
  notification.message = message;
  notification.onActionMessage = "TrayNotificationClickedForFileOperation";
  notification.context = context.text();
  services.showTrayNotificationHelper(notification, true, false);
}

void FileEvents::prepareCloud(const std::string& cloudId) {
  AutoAcquireCriticalSection guard(recentlyChangedFilesLock);
  fileOperationMap.emplace(cloudId, std::vector<fileOperationData>());
  recentFilesResetMap[cloudId] = true;
}

RecentFiles FileEvents::recentlyChangedFiles(const std::string& cloudId) {
  AutoAcquireCriticalSection guard(recentlyChangedFilesLock);
  CloudDisplayRecord record = displayData.cloudDisplayMap.get(cloudId);
  return {std::move(record.changedFiles), std::move(record.deletedFiles)};
}

void FileEvents::clear() {
  AutoAcquireCriticalSection guard(recentlyChangedFilesLock);
  recentFilesResetMap.clear();
  fileOperationMap.clear();
}
