// The localized texts of the preferences view and of the sync-folder move
// dialogs, each named after its key ("$$$/Tessaly/PreferencesOption1" and so
// on). Loaded again on every preferences-view request; a text whose lookup
// failed is empty.
#pragma once

#include <string>

struct PreferencesTexts {
  // The four transfer-rate options.
  std::string preferencesOption1;
  std::string preferencesOption2;
  std::string preferencesOption3;
  std::string preferencesOption4;
  // The change-sync-location dialog; its cancel text also serves the
  // network-drive dialog.
  std::string directoryChangeConfirmationTitle;
  std::string directoryChangeConfirmationText;
  std::string directoryChangeConfirmationOK;
  std::string directoryChangeConfirmationCancel;
  // The scrim shown while the sync folder moves.
  std::string directoryChanging;
  // The network-drive dialog.
  std::string networkDriveErrorTitle;
  std::string networkDriveErrorText;
  std::string networkDriveErrorConfirmationText;
};
