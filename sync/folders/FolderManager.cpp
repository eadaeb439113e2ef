#include "sync/folders/FolderManager.h"

void FolderManager::initialize(FileSyncDataManager* fileSyncStore, ContainerClient* container,
                               PreferencesData* preferenceState, CmdCntrClient* client) {
  store = fileSyncStore;
  containerClient = container;
  preferences = preferenceState;
  cmdCntrClient = client;
  fsuiManager.init(client, fileSyncStore);
}

bool FolderManager::init(const VantrelUserProfileData& /*profile*/,
                         const std::map<std::string, std::string>& /*clouds*/,
                         const std::string& /*bucketId*/) {
  return true;
}
