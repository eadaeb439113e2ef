// The exchange of the transfer-rate preferences (download and upload data
// rate) with the sync engine. The rates live in the processor's preference
// state; this system stores and forwards them as texts whose meaning is the
// engine's.
//
// Threads: any host thread, several at once. Keeps no state of its own; the
// processor guards the rates (FolderManagerServices).
#pragma once

#include <string>

#include "sync/folders/FolderManagerServices.h"

namespace YarrowUtils {
class XMLParser2;
}

class TransferRatePreferences {
 public:
  // `services` must outlive the object.
  explicit TransferRatePreferences(FolderManagerServices& services) : services(services) {}

  TransferRatePreferences(const TransferRatePreferences&) = delete;
  TransferRatePreferences& operator=(const TransferRatePreferences&) = delete;

  // Asks the engine for its rates ("sync.in.request.preferences.get" with
  // the applet's instance id as request id). True.
  bool getUserPreferecesFromKestrun();

  // The engine's answer "sync.out.response.preferences.get": with the status
  // "success", a non-empty "downloaddatarate" or "uploaddatarate" replaces
  // the stored rate, and the reply is "Success". An answer that does not
  // parse or carries another status changes nothing: "Failure".
  std::string UserPreferencesFromKestrun(const std::string& xml);

  // Sends the stored rates, as they are (also when empty), with
  // "sync.in.request.preferences.update". True.
  bool saveUserPreferecesToKestrun();

  // The engine's answer "sync.out.response.preferences.update": "Success"
  // for the status "success"; otherwise the failure is logged and the reply
  // is "Failure". Nothing is stored or retried.
  std::string saveUserPreferencesResponseFromKestrun(const std::string& xml);

 private:
  // Serialises `document` and sends it to the engine under `type`.
  void send(YarrowUtils::XMLParser2& document, const char* type);

  FolderManagerServices& services;
};
