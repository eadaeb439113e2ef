// The handlers of the status bar's pause and resume, the no-internet scrim and
// the sync-folder move dialogs. Not built yet: each answers empty and changes
// nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(GetPreferencesMetadata)
TESSALY_PENDING_PAYLOAD_HANDLER(NoInternetScrimClick)
TESSALY_PENDING_PAYLOAD_HANDLER(MoveSyncFolderClicked)
TESSALY_PENDING_PAYLOAD_HANDLER(MoveSyncFolderClickedCancel)
TESSALY_PENDING_PAYLOAD_HANDLER(NetworkDriveErrorDialogClickedCancel)
TESSALY_PENDING_PAYLOAD_HANDLER(NetworkDriveErrorDialogClicked)
TESSALY_PENDING_PAYLOAD_HANDLER(ShowFileOpenDialog_Response)
TESSALY_PENDING_PAYLOAD_HANDLER(StatusBarResumeSync)
TESSALY_PENDING_PAYLOAD_HANDLER(StatusBarPauseSync)
