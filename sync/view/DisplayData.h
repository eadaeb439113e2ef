// The processor's view model: the maps from the engine's state texts to
// numbers, one display record per cloud, and the localized view texts.
//
// One DisplayData is a member of the panel's message processor and lives as
// long as it. It is a value type: readers that need several texts may copy it
// whole.
//
// Threads: the state maps are filled by the constructor and only read
// afterwards. The display records live in `cloudDisplayMap`, which guards
// itself; reading the record of an unknown cloud gives the defaults and makes
// no record. The texts are set once while the processor starts, before any
// message is handled, and only read afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sync/view/CloudDisplayMap.h"
#include "sync/view/CloudDisplayRecord.h"
#include "sync/view/EngineState.h"
#include "sync/view/ViewState.h"

class DisplayData {
 public:
  // Fills the two state maps; no record, every text empty.
  DisplayData();

  // ---- Engine state texts ----------------------------------------------------

  // The number of the engine's major-state text; a text that is not a key
  // reads as MajorStateDisabled (0).
  MajorState majorState(const std::string& text) const;
  // The number of the engine's minor-state text; a text that is not a key
  // reads as MinorStateUnconfigured (0).
  MinorState minorState(const std::string& text) const;
  const std::map<std::string, MajorState>& majorStates() const { return majorStateMap; }
  const std::map<std::string, MinorState>& minorStates() const { return minorStateMap; }

  // "KestrunState" followed by the state's name ("KestrunStateSyncOk");
  // "Undefined" for a value outside -1 to 36.
  static std::string kestrunStateStr(KestrunState state);
  // The enumerator's name ("OL_STATE_SYNCED"); "Undefined" for any value that
  // is not one of them.
  static std::string ostrelViewStateStr(OstrelViewState state);

  // ---- Display records ---------------------------------------------------------

  // Stores `state` as the cloud's engine state and derives its view state:
  // with sync on (`syncOn`, true exactly when `syncPreference` is "on") from
  // the engine state, else SYNC_PAUSED for the preference "paused" and
  // SYNC_OFF for any other. Makes the cloud's record when it has none.
  void setKestrunState(const std::string& cloudId, KestrunState state, bool syncOn,
                       const std::string& syncPreference);
  // The share of the cloud's quota in use, in percent, 0.0 to 100.0; 0.0
  // while the cloud migrates and while its quota is 0.
  double percentageUsed(const std::string& cloudId) const;
  // The same share for a record already read.
  static double percentageUsedOf(const CloudDisplayRecord& record);
  // percentageUsed of the cloud is at least 75.0.
  bool isQuotaFull(const std::string& cloudId) const;

  // Cloud id to display record.
  CloudDisplayMap cloudDisplayMap;

  // ---- Localized view texts ----------------------------------------------------
  // Loaded by the processor's localization at start-up, each from its own
  // key: "$$$/Tessaly/" and the text's name as the key writes it
  // (errOutOfStorageNotification from "$$$/Tessaly/Err_OutOfStorage_Notification",
  // kbText from "$$$/Tessaly/KBText"). A text whose lookup failed is empty.
  // Templates carry placeholders between "@#" marks.

  // "$$$/Tessaly/Title=Files": the panel's tab name.
  std::string title;
  // "$$$/Tessaly/PublicCloudName=Orvane": the public cloud's name in the
  // cloud list. The cloud model itself reads it through the processor
  // (CloudModelServices), which lives above it.
  std::string publicCloudName;
  // "$$$/Tessaly/CloudSwitchTitle": title of the cloud-switch notification.
  std::string cloudSwitchTitle;
  // "$$$/Tessaly/CloudSwitchSuccess": its text after a switch, with the
  // placeholder "@#<cloudName>@#".
  std::string cloudSwitchSuccess;
  // "$$$/Tessaly/CloudSwitchFailure": its text after a failed switch.
  std::string cloudSwitchFailure;

  // The view: templates of the percentage line ("@#<percentage>@#") and of
  // the quota line ("@#<usedSpace>@#", "@#<totalSpace>@#"), the migration
  // texts and the status lines.
  std::string percentageText;
  std::string quotaText;
  std::string migratingInfoText1;
  std::string migratingInfoText2;
  std::string syncedStatusText;
  std::string syncingStatusText;
  std::string pausedStatusText;
  std::string migratingStatusText;
  std::string syncErrorStatusText;
  std::string outOfStorageStatusText;
  std::string resumingText;
  std::string learnMoreLinkText;

  // The sync-package screens.
  std::string checkingForUpdate;
  std::string updateOVComponentsProgressHeader;
  std::string updateOVComponentsProgressDesc;
  std::string updateOVComponentsErrorHeader;
  std::string updateOVComponentsHeader;
  std::string learnMore;
  std::string errorCode;
  std::string learnMoreLink;
  std::string updateNow;
  std::string progressPercentage;

  // The status bar while files are transferred ("@#<filesSynced>@#",
  // "@#<totalFiles>@#") and its time-left line ("@#<timeLeft>@#").
  std::string statusBarSyncingText;
  std::string statusBarSyncingTimeLeftText;

  // Unit templates of the number formatters (ViewTextFormat.h): sizes with
  // "@#<space>@#", times with "@#<time>@#", and the decimal separator
  // ("DecimalSeperator=.").
  std::string bytesText;
  std::string kbText;
  std::string mbText;
  std::string gbText;
  std::string tbText;
  std::string secondText;
  std::string minuteText;
  std::string hourText;
  std::string decimalSeperator;

  std::string statusBarSyncPaused;

  // Menu entries.
  std::string menuSyncOff;
  std::string menuOpenOVFolder;
  std::string menuPauseSync;
  std::string menuResumeSync;
  std::string menuRecentlyChangedFiles;
  std::string menuQuotaInfo;

  // The error-details view: help pages, headings, button, help text and
  // the support address.
  std::string learnMoreWebPage;
  std::string learnMoreOfflineWebPage;
  std::string learnMoreOutageWebPage;
  std::string errorListHeading;
  std::string errorListSubHeading;
  std::string errorListButtonText;
  std::string getHelpText;
  std::string customerSupportLinkStr;

  // Storage-full and disk-full errors, the global error screen.
  std::string errOutOfStorageNotification;
  std::string errOutOfStorage;
  std::string errOutOfStorageResolution;
  std::string errOutOfStorageLink;
  std::string errHardDriveFullNotification;
  std::string errHardDriveFull;
  std::string errHardDriveFullResolution;
  std::string errGlobalErrorScreenNotification;

  // Item errors.
  std::string fileErrGeneric;
  std::string fileErrServerError;
  std::string fileErrAccessDenied;
  std::string fileErrAccessDeniedResolution;
  std::string fileErrLinkViewInFolder;
  std::string fileErrZubErrCodeFileLocked;
  std::string fileErrZubErrCodeBadFileName;
  std::string fileErrZubErrCodeBadFolderName;
  std::string fileErrZubErrCodeInfectedAsset;
  std::string fileErrZubErrCodeAssetTooLarge;
  std::string fileErrZubErrCodeTooManyFiles;
  std::string fileErrZubErrCodeTooManyFilesInFolder;
  std::string fileErrZubErrCodeMountIsOverQuota;
  std::string fileErrZubErrCodeTimeTooSkewed;
  std::string fileErrZubErrCodeBadFilePath;
  std::string fileErrZubErrCodeRenameLocalFolder;
  std::string fileErrZubErrCodeFolderNotWritable;
  std::string fileErrZubErrCodeNameInuse;
  std::string fileErrZubErrCodeEncryptionKeyNotAccessible;
  std::string fileErrZubErrCodeReadOnlyShareNotWritable;

  // Sync-error dialogs; the two options texts hold "<br/>" for line feeds.
  std::string syncErrFolderMissingHeader;
  std::string syncErrFolderMissing;
  std::string syncErrFolderMissingOptions;
  std::string syncErrFolderRestoreFailedHeader;
  std::string syncErrFolderRestoreFailed;
  std::string syncErrFolderCreationFailedHeader;
  std::string syncErrFolderCreationFailed;
  std::string syncErrFolderCreationFailedOptions;
  std::string syncErrCleanUpFailedHeader;
  std::string syncErrCleanUpFailedText;
  std::string syncErrOk;

  // Tray texts of file operations ("#" is a name or a count) and of item
  // errors.
  std::string fileOrFolderAddedOne;
  std::string fileOrFolderRemovedOne;
  std::string fileOrFolderUpdatedOne;
  std::string multipleFilesAdded;
  std::string multipleFoldersAdded;
  std::string multipleFilesRemoved;
  std::string multipleFoldersRemoved;
  std::string multipleFilesUpdated;
  std::string multipleFoldersUpdated;
  std::string multipleItemsAdded;
  std::string multipleItemsRemoved;
  std::string multipleItemsUpdated;
  std::string errorStringOne;
  std::string errorStringMany;

  // Links and the storage-limit warning.
  std::string releaseNotesLinkStr;
  std::string upgradeStorageLinkText;
  std::string upgradeStorageLink;
  std::string manageStorageLink;
  std::string errAboutToReachStorageLimitNotification;

 private:
  // Engine text to number; filled by the constructor, then only read.
  std::map<std::string, MajorState> majorStateMap;
  std::map<std::string, MinorState> minorStateMap;
};
