// The requester of the engine's favorites and custom folder icons.
//
// Only its shape stands here: the folder manager and the processor call it
// where a sync folder appears, moves or goes, and every request operation is
// a hook that sends nothing yet and answers its neutral value. It keeps the
// two pointers it is given and owns neither.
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

  // Whether a favorite request went out for the folder: false (none is sent).
  bool createFavorite(const std::string& path, const std::string& cloudId);
  // Asks for the folder's favorite to go, marking it to be made again when
  // `markForRecreation`; true.
  bool destroyFavorite(const std::string& path, const std::string& cloudId, const bool markForRecreation);
  // Whether an icon request went out for the folder: false (none is sent).
  bool setCustomFolderIconAsOnline(const std::string& path);
  bool setCustomFolderIconAsOffline(const std::string& path);
  bool destroyCustomFolderIcon(const std::string& path);

 private:
  CmdCntrClient* cmdCntrClient = nullptr;
  FileSyncDataManager* dataManager = nullptr;
};
