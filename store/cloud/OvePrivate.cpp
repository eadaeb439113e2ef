// The cloud model's lists: construction, readers, change test, sign-out and
// error kinds.
#include "store/cloud/OvePrivate.h"

using YarrowUtils::AutoAcquireCriticalSection;

OvePrivate::OvePrivate(CloudModelServices& services)
    : services(services), activeCloudLock("vov.ostrel.oveprivate.activecloud") {}

OvePrivate::~OvePrivate() = default;

// Not a pure query: it can clear the list-wide error kind, which changes what the next call
// answers.
bool OvePrivate::isCloudDataChanged() {
  AutoAcquireCriticalSection guard(activeCloudLock);
  return cloudDataChangedLocked();
}

// The caller must hold activeCloudLock. While an error kind is set the answer is false; the kind
// is dropped once a current list exists, so only the following call compares again.
bool OvePrivate::cloudDataChangedLocked() {
  if (errorType != OvePrivateErrorNone) {
    if (!cloudList.empty()) errorType = OvePrivateErrorNone;
    return false;
  }
  // The loop walks the new list only, so a removed cloud shows up through the size: {a, b} to {a}.
  // With equal sizes, {a, b} to {a, c} is caught because c is not found. Names are not compared.
  if (newCloudList.size() != cloudList.size()) return true;
  for (const auto& entry : newCloudList) {
    const auto current = cloudList.find(entry.first);
    if (current == cloudList.end() || current->second.etag != entry.second.etag) return true;
  }
  return false;
}

std::string OvePrivate::cloudFeatureData() {
  AutoAcquireCriticalSection guard(activeCloudLock);
  return cloudFeaturePayload;
}

// Returns a copy, with the pending list standing in while the current one is empty. The services
// are asked outside the lock, both here and for the public cloud's name.
CloudList OvePrivate::getCloudDataList() {
  const bool panelEnabled = services.isTessalyEnabledinUserContext();
  CloudList list;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    list = cloudList.empty() ? newCloudList : cloudList;
  }
  addPublicCloudInCloudList(list, panelEnabled);
  return list;
}

bool OvePrivate::isCloudListed(const std::string& cloudId) {
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    const CloudList& list = cloudList.empty() ? newCloudList : cloudList;
    if (list.count(cloudId) != 0) return true;
  }
  return cloudId == kPublicCloudId && services.isTessalyEnabledinUserContext();
}

// Looks in the current list only. An unknown id gives a record with empty texts, not an error.
CloudProperties OvePrivate::getCloudPropertiesForCloudId(const std::string& cloudId) {
  AutoAcquireCriticalSection guard(activeCloudLock);
  const auto cloud = cloudList.find(cloudId);
  return cloud == cloudList.end() ? CloudProperties() : cloud->second;
}

std::map<std::string, std::string> OvePrivate::getCloudIDVsCloudNameList() {
  std::map<std::string, std::string> names;
  for (const auto& entry : getCloudDataList()) names.emplace(entry.first, entry.second.name);
  return names;
}

std::list<std::string> OvePrivate::getCloudIDList() {
  std::list<std::string> ids;
  for (const auto& entry : getCloudDataList()) ids.push_back(entry.first);
  return ids;
}

// A non-empty current list is counted as it stands. Only the pending list gets the public cloud
// added: two pending clouds with the panel enabled give 3.
uint32_t OvePrivate::getAvailableCloudSize() {
  const bool panelEnabled = services.isTessalyEnabledinUserContext();
  AutoAcquireCriticalSection guard(activeCloudLock);
  if (!cloudList.empty()) return static_cast<uint32_t>(cloudList.size());
  // The public cloud counts once, also when the pending list holds it.
  const bool addPublic = panelEnabled && newCloudList.count(kPublicCloudId) == 0;
  return static_cast<uint32_t>(newCloudList.size() + (addPublic ? 1 : 0));
}

// Asks the services for the name, so sendCloudEvents calls it before taking the lock.
CloudProperties OvePrivate::publicCloudRecord() {
  CloudProperties publicCloud;
  publicCloud.name = services.localizedPublicCloudName();
  publicCloud.isPrivate = "false";
  return publicCloud;
}

void OvePrivate::insertPublicCloud(CloudList& list, const CloudProperties& publicCloud) {
  // emplace leaves an entry already under this id unchanged.
  list.emplace(kPublicCloudId, publicCloud);
}

void OvePrivate::addPublicCloudInCloudList(CloudList& list, const bool& add) {
  if (!add || list.count(kPublicCloudId) != 0) return;
  insertPublicCloud(list, publicCloudRecord());
}

// The public cloud gets a fixed name here, not the localized one, and needs no list entry. When
// false is returned, name keeps its previous value.
bool OvePrivate::getCloudNameForCloudID(const std::string& cloudId, std::string& name) {
  if (cloudId == kPublicCloudId) {
    name = "Orvane";
    return true;
  }
  AutoAcquireCriticalSection guard(activeCloudLock);
  const auto cloud = cloudList.find(cloudId);
  if (cloud == cloudList.end()) return false;
  name = cloud->second.name;
  return true;
}

void OvePrivate::resetUserCloudData() {
  // sendCloudEvents calls this with the lock already held, so the lock must allow the same thread
  // to enter again.
  AutoAcquireCriticalSection guard(activeCloudLock);
  activeCloudId.clear();
  cloudFeaturePayload.clear();
  cloudList.clear();
  // The next user must not inherit this user's clouds.
  newCloudList.clear();
}

void OvePrivate::setOvePrivateErrorTypeForCloudId(const std::string& cloudId, const OvePrivateErrors& kind) {
  AutoAcquireCriticalSection guard(activeCloudLock);
  cloudErrorTypes[cloudId] = kind;
}

// When no kind is recorded, kind is left untouched, so callers must check the result.
bool OvePrivate::getOvePrivateErrorTypeForCloudId(const std::string& cloudId, OvePrivateErrors& kind) const {
  AutoAcquireCriticalSection guard(activeCloudLock);
  const auto found = cloudErrorTypes.find(cloudId);
  if (found == cloudErrorTypes.end()) return false;
  kind = found->second;
  return true;
}

void OvePrivate::initOvePrivateErrorTypeForCloudId(const std::string& cloudId) {
  AutoAcquireCriticalSection guard(activeCloudLock);
  // emplace keeps a kind that is already recorded, whereas setOvePrivateErrorTypeForCloudId
  // overwrites it.
  cloudErrorTypes.emplace(cloudId, OvePrivateErrorNone);
}

// Clears the per-cloud kinds only; the list-wide errorType stays.
void OvePrivate::clearOvePrivateErrorTypes() {
  AutoAcquireCriticalSection guard(activeCloudLock);
  cloudErrorTypes.clear();
}

bool OvePrivate::getIfGenericOvePrivateErrorType() const {
  AutoAcquireCriticalSection guard(activeCloudLock);
  return errorType == OvePrivateErrorGeneric;
}

void OvePrivate::getUpdateActiveCloudRequestInfo(std::string& cloudId, std::string& requestId) {
  // Both texts are copied under one lock, so they come from the same state.
  AutoAcquireCriticalSection guard(activeCloudLock);
  cloudId = updateActiveCloudId;
  requestId = updateRequestId;
}

bool OvePrivate::isChangeCloudRequestPending() {
  AutoAcquireCriticalSection guard(activeCloudLock);
  return changeCloudRequestPending;
}

void OvePrivate::resetChangeCloudRequest() {
  AutoAcquireCriticalSection guard(activeCloudLock);
  changeCloudRequestPending = false;
}
