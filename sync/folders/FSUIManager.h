// The requester of the engine's favorites and custom folder icons, held by
// the folder manager and used by the processor for its own favorite
// requests.
//
// For now it only keeps its two clients; the requests themselves are not
// built yet.
#pragma once

class CmdCntrClient;
class FileSyncDataManager;

class FSUIManager {
 public:
  // Keeps the command-center client and the store, neither owned; both
  // outlive the requester. Called once during the processor's start-up,
  // before any message is handled.
  void init(CmdCntrClient* cmdCntrClient, FileSyncDataManager* store);

  CmdCntrClient* getCmdCntrClient() const { return cmdCntrClient; }
  FileSyncDataManager* getStore() const { return store; }

 private:
  CmdCntrClient* cmdCntrClient = nullptr;
  FileSyncDataManager* store = nullptr;
};
