// The requester of the engine's favorites and custom folder icons.
//
// Each request is one "<message>" document (its type, a fresh request id and
// the folder's path; the icon request also names the predefined icon), logged
// and sent to the engine through the command-center client. The engine's
// answers are not read here. Per (current user, cloud) the local store keeps
// whether the cloud's favorite still has to be made: "no" once it was
// requested, anything else (the value "yes" or none) when it has to be.
//
// Threads: no state of its own beyond the two pointers, set once at start-up;
// the operations may run on any host thread at once. The store guards its
// own operations. It owns neither pointer.
#pragma once

#include <string>

class CmdCntrClient;
class FileSyncDataManager;

class FSUIManager {
 public:
  FSUIManager() = default;
  ~FSUIManager();

  FSUIManager(const FSUIManager&) = delete;
  FSUIManager& operator=(const FSUIManager&) = delete;

  // Keeps the command-center client and the store; called once at start-up,
  // before any request.
  void init(CmdCntrClient* cmdCntrClient, FileSyncDataManager* dataManager);

  // Requests the folder's favorite and stores "no" for the cloud. Nothing is
  // sent for a path that does not exist, an empty cloud id or a cloud whose
  // stored value is "no". Whether the request was sent.
  bool createFavorite(const std::string& path, const std::string& cloudId);
  // Requests the removal of the folder's favorite (the path is not checked);
  // with `markForRecreation` and a cloud id the cloud's value becomes "yes"
  // first. True.
  bool destroyFavorite(const std::string& path, const std::string& cloudId, const bool markForRecreation);
  // Request the "online" or "offline" icon for the folder, or its removal.
  // Nothing is sent for a path that does not exist. Whether the request was
  // sent.
  bool setCustomFolderIconAsOnline(const std::string& path);
  bool setCustomFolderIconAsOffline(const std::string& path);
  bool destroyCustomFolderIcon(const std::string& path);

 private:
  // Builds the request `type` for `path` (with `predefinedIcon` when not
  // null), logs it with `logFormat` and sends it. Whether it was sent.
  bool sendRequest(const char* type, const std::string& path, const char* predefinedIcon,
                   const char* logFormat);
  bool setCustomFolderIcon(const std::string& path, const char* predefinedIcon, const char* logFormat);

  CmdCntrClient* cmdCntrClient = nullptr;
  FileSyncDataManager* dataManager = nullptr;
};
