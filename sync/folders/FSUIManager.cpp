#include "sync/folders/FSUIManager.h"

void FSUIManager::init(CmdCntrClient* client, FileSyncDataManager* fileSyncStore) {
  cmdCntrClient = client;
  store = fileSyncStore;
}
