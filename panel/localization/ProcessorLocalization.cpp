// The processor's localized texts: loading them from the localization
// applet, the cache of the bulk answer, and the number formatters over the
// loaded unit texts.
#include <utility>

#include "applet/runtime/AppletLog.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/localization/LocalizeRequest.h"
#include "panel/localization/LocalizedTextKeys.h"
#include "sync/view/ViewTextFormat.h"
#include "utils/files/FileUtils.h"
#include "utils/strings/TextOperations.h"

namespace {

constexpr char kComponent[] = "TessalyBLLocalizationMessageProcessor";

// The two options texts whose line feeds the dialogs show as line breaks.
constexpr char kFolderMissingOptionsKey[] = "$$$/Tessaly/SyncErr_FolderMissingOptions";
constexpr char kFolderCreationFailedOptionsKey[] = "$$$/Tessaly/SyncErr_FolderCreationFailedOptions";

}  // namespace

std::string TessalyBLMessageProcessor::localizationDictionaryFolder() const {
  std::string folder = getAppletDIR();
  YarrowUtils::FileUtils::GetParentDirectory(folder);
  return folder + "/Resources/Dictionary";
}

std::string TessalyBLMessageProcessor::sendLocalizeRequest(const std::string& dictionaryFolder,
                                                           const std::vector<std::string>& keys) {
  std::string request;
  if (!LocalizeRequest::Build(dictionaryFolder, keys, request)) {
    return std::string();
  }
  return sendSyncMessageToApplet(PeerApplets::kLocalization, PeerApplets::kLocalizationVersion,
                                 LocalizeRequest::kLocalizeMessage, request);
}

bool TessalyBLMessageProcessor::getAllLocalizedStrings() {
  const std::string reply = sendLocalizeRequest(localizationDictionaryFolder(), BulkLocalizationKeys());
  auto answers = LocalizeRequest::ReadAll(reply);
  std::lock_guard<std::mutex> lock(localizedStringCacheMutex);
  for (auto& [key, text] : answers) {
    localizedStringCache[key] = std::move(text);  // a later answer replaces an earlier one
  }
  return true;
}

std::string TessalyBLMessageProcessor::getLocalizedString(const std::string& key,
                                                          const std::string& dictionaryFolder) {
  {
    std::lock_guard<std::mutex> lock(localizedStringCacheMutex);
    auto cached = localizedStringCache.find(key);
    if (cached != localizedStringCache.end()) {
      return cached->second;
    }
  }
  // Asked again on every call: single answers are not cached.
  return LocalizeRequest::ReadFirst(sendLocalizeRequest(dictionaryFolder, {key}));
}

bool TessalyBLMessageProcessor::initLocalization() {
  AppletLog::Write(AppletLog::kDetail, kComponent, "", "initLocalization");
  getAllLocalizedStrings();
  const std::string folder = localizationDictionaryFolder();
  for (const LocalizedTextKey<DisplayData>& entry : DisplayDataTextKeys()) {
    std::string text = getLocalizedString(entry.key, folder);
    if (entry.key == std::string(kFolderMissingOptionsKey) ||
        entry.key == std::string(kFolderCreationFailedOptionsKey)) {
      StringUtils::Replace(text, "\n", "<br/>");
    }
    displayData.*entry.field = std::move(text);
  }
  AppletLog::Write(AppletLog::kDetail, kComponent, "", "initLocalization done");
  return true;
}

bool TessalyBLMessageProcessor::initPrefsLocalization() {
  const std::string folder = localizationDictionaryFolder();
  PreferencesTexts loaded;
  for (const LocalizedTextKey<PreferencesTexts>& entry : PreferencesTextKeys()) {
    loaded.*entry.field = getLocalizedString(entry.key, folder);
  }
  {
    // Readers on other threads see the old texts or the new ones, never a
    // mixture.
    std::lock_guard<std::mutex> lock(preferencesTextsMutex);
    preferencesTexts = std::move(loaded);
  }
  AppletLog::Write(AppletLog::kDetail, kComponent, "", "initPrefsLocalization done");
  return true;
}

PreferencesTexts TessalyBLMessageProcessor::getPreferencesTexts() const {
  std::lock_guard<std::mutex> lock(preferencesTextsMutex);
  return preferencesTexts;
}

bool TessalyBLMessageProcessor::doubleToString(double value, std::string& out) {
  return ViewTextFormat::doubleToString(value, ViewTextFormat::decimalSeparator(displayData), out);
}

std::string TessalyBLMessageProcessor::getSpaceString(int64_t bytes) {
  return ViewTextFormat::getSpaceString(displayData, bytes);
}

std::string TessalyBLMessageProcessor::getTimeString(int64_t seconds) {
  return ViewTextFormat::getTimeString(displayData, seconds);
}
