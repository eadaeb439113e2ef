#include "sync/folders/FSUIManager.h"

FSUIManager::~FSUIManager() { cmdCntrClient = nullptr; }

void FSUIManager::init(CmdCntrClient* client, FileSyncDataManager* store) {
  cmdCntrClient = client;
  dataManager = store;
}

bool FSUIManager::createFavorite(const std::string& /*path*/, const std::string& /*cloudId*/) {
  return false;
}

bool FSUIManager::destroyFavorite(const std::string& /*path*/, const std::string& /*cloudId*/,
                                  const bool /*markForRecreation*/) {
  return true;
}

bool FSUIManager::setCustomFolderIconAsOnline(const std::string& /*path*/) { return false; }

bool FSUIManager::setCustomFolderIconAsOffline(const std::string& /*path*/) { return false; }

bool FSUIManager::destroyCustomFolderIcon(const std::string& /*path*/) { return false; }
