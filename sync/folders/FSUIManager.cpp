/*
 * Sends requests for favorites and custom folder icons of a path as XML messages through the
 * command center client. All of them pass through sendRequest(), which reports false until init()
 * has supplied a client. For favorites, a mark per cloud id in the data store prevents a second
 * request: "no" after a request was sent, "yes" when the favorite is to be made again.
 */
#include "sync/folders/FSUIManager.h"

#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/runtime/AppletLog.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/files/FileUtils.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::FileUtils;

namespace {

inline constexpr AppletLog::Component kLog{"FSUIManager"};

// The favorite value of a cloud whose favorite has been requested.
constexpr char kFavoriteRequested[] = "no";
// The value of a cloud whose favorite is to be made again.
constexpr char kFavoriteWanted[] = "yes";

}  // namespace

FSUIManager::~FSUIManager() { cmdCntrClient = nullptr; }

// Both pointers are borrowed: the destructor deletes neither, so they must stay valid while
// requests are made.
void FSUIManager::init(CmdCntrClient* client, FileSyncDataManager* store) {
  cmdCntrClient = client;
  dataManager = store;
}

// The log format has to contain exactly one %s, which receives the XML. Each request gets a new
// id, and a null icon leaves that element out.
bool FSUIManager::sendRequest(const char* type, const std::string& path, const char* predefinedIcon,
                              const char* logFormat) {
  std::string requestId;
  StringUtils::GUIDString(requestId);
  YarrowUtils::XmlPayload request("<message/>");
  request.child("type", type).child("requestid", requestId).child("path", path);
  if (predefinedIcon != nullptr) request.child("predefinedicon", predefinedIcon);
  const std::string xml = request.text();
  if (xml.empty() || cmdCntrClient == nullptr) return false;
  kLog.detail(logFormat, xml.c_str());
  return cmdCntrClient->sendMessageToKestrun(type, xml);
}

bool FSUIManager::createFavorite(const std::string& path, const std::string& cloudId) {
  if (!FileUtils::PathExists(path) || cloudId.empty()) return false;
  std::string favorite;
  // Without a data store the mark cannot be read, so every call sends a request.
  if (dataManager != nullptr && dataManager->getCurrentUserFavoriteForCloudID(cloudId, favorite) &&
      favorite == kFavoriteRequested) {
    kLog.info("Favorite already exist for cloudID = %s", cloudId.c_str());
    return false;
  }
  if (!sendRequest("fsui.in.request.favorite.create", path, nullptr,
                   "xml to kestrun for creating favorite is : %s")) {
    return false;
  }
  // The mark is written only after the send succeeded, so a failed request can be tried again.
  if (dataManager != nullptr) dataManager->setCurrentUserFavoriteForCloudID(cloudId, kFavoriteRequested);
  return true;
}

bool FSUIManager::destroyFavorite(const std::string& path, const std::string& cloudId,
                                  const bool markForRecreation) {
  // The mark is set before the request and whatever its outcome. As "yes" is not "no", the next
  // createFavorite() for this cloud id gets past its check.
  if (markForRecreation && !cloudId.empty() && dataManager != nullptr) {
    dataManager->setCurrentUserFavoriteForCloudID(cloudId, kFavoriteWanted);
  }
  // The path is not tested for existence here, unlike in the other requests, so the favorite of a
  // folder that is already gone can still be removed.
  sendRequest("fsui.in.request.favorite.destroy", path, nullptr,
              "xml to kestrun for destroying favorite is : %s");
  return true;
}

bool FSUIManager::setCustomFolderIcon(const std::string& path, const char* predefinedIcon,
                                      const char* logFormat) {
  return FileUtils::PathExists(path) &&
         sendRequest("fsui.in.request.customfoldericon.create", path, predefinedIcon, logFormat);
}

bool FSUIManager::setCustomFolderIconAsOnline(const std::string& path) {
  return setCustomFolderIcon(path, "online",
                             "xml to kestrun for setting custom folder Icon as Online is : %s");
}

bool FSUIManager::setCustomFolderIconAsOffline(const std::string& path) {
  return setCustomFolderIcon(path, "offline",
                             "xml to kestrun for setting custom folder Icon as offline is : %s");
}

bool FSUIManager::destroyCustomFolderIcon(const std::string& path) {
  return FileUtils::PathExists(path) && sendRequest("fsui.in.request.customfoldericon.destroy", path, nullptr,
                                                    "xml to kestrun for destroying custom folder Icon : %s");
}
