/*
 * Answers "Success" to message names found in a fixed table and Unknown to the rest, without
 * looking at the payload.
 */
#include "peers/UIPeer.h"

namespace simhost {
namespace {

// Names match exactly, including case. One that is not listed here is reported as unknown in the
// run's summary.
constexpr const char* kKnown[] = {
    "INIT",
    "UPDATE_VIEW",
    "UpdateCloudList",
    "UpdateActiveCloudCompleted",
    "File_Syncing_Status",
    "SET_PIN_STATUS",
    "ShowChooseCloudDialog",
    "ShowSyncErrorDialog",
    "ChangeFolderLocationInPrefUI",
    "ShowGlobalErrorScreen",
    "ShowErrorScreen",
    "ShowErrorBar",
    "ShowErrorDialog",
    "FILE_SYNCING_ERROR_DETAILS",
    "HideSpinnerOnSpinnerScreen",
    "ShowSpinnerOnSpinnerScreen",
    "ShowSyncPackageInstallUpdateErrorScreen",
    "HideCurrentScreen",
    "CreatePrefView",
    "ChangeSyncPreference",
    "EnableOVEPFeature",
    "DisableOVEPFeature",
    "ShowingPreferences",
    "PreferencesData",
};

}  // namespace

Answer UIPeer::answer(const Message& message) {
  for (const char* known : kKnown) {
    // message.message is a std::string, so this compares text, not pointers.
    if (message.message == known) return Constant("Success");
  }
  return Unknown();
}

}  // namespace simhost
