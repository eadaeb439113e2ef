// The owner of the user's sync folders: their locations, moves and the
// favorites and folder icons of its FSUIManager.
//
// One FolderManager is a member of the panel's message processor, built
// with it and wired during its start-up. For now it only keeps what it is
// wired with; the folder work itself is not built yet.
#pragma once

#include <map>
#include <string>

#include "store/db/VantrelUserProfileData.h"
#include "sync/folders/FSUIManager.h"

class CmdCntrClient;
class ContainerClient;
class FileSyncDataManager;
class PreferencesData;

class FolderManager {
 public:
  // Keeps the four pointers, none owned (each outlives the manager), and
  // hands the command-center client and the store to the favorites
  // requester. Called once during the processor's start-up, before any
  // message is handled; the pointers are only read afterwards.
  void initialize(FileSyncDataManager* store, ContainerClient* containerClient, PreferencesData* preferences,
                  CmdCntrClient* cmdCntrClient);

  // Prepares the signed-in user's sync folders. Not built yet: does nothing
  // and answers true, so that the sign-in work goes on.
  bool init(const VantrelUserProfileData& profile, const std::map<std::string, std::string>& clouds,
            const std::string& bucketId);

  FSUIManager& getFSUIManager() { return fsuiManager; }
  FileSyncDataManager* getStore() const { return store; }
  ContainerClient* getContainerClient() const { return containerClient; }
  PreferencesData* getPreferencesData() const { return preferences; }
  CmdCntrClient* getCmdCntrClient() const { return cmdCntrClient; }

 private:
  FileSyncDataManager* store = nullptr;
  ContainerClient* containerClient = nullptr;
  PreferencesData* preferences = nullptr;
  CmdCntrClient* cmdCntrClient = nullptr;
  FSUIManager fsuiManager;
};
