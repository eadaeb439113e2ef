// What the file-event concern needs of the panel's message processor.
//
// The processor implements this interface and hands it to the FileEvents it
// owns. Every operation may be called from any host thread, several at once,
// and none is called while FileEvents holds its lock.
#pragma once

#include <string>

class TrayNotificationData;

class FileEventServices {
 public:
  virtual ~FileEventServices() = default;

  // Whether the cloud is one of the panel's current list; the empty id is
  // none.
  virtual bool isKnownCloud(const std::string& cloudId) = 0;

  // The gate of every tray notification: shows `data` when the user allows
  // tray notifications, else drops it. Blocks for the preference request.
  virtual void showTrayNotificationHelper(TrayNotificationData& data, bool isAsync, bool mainThread) = 0;
};
