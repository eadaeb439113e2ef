#include "installed_products/adapter/KELDBInterface.h"

#include "applet/runtime/AppletLog.h"
#include "utils/files/FileUtils.h"
#include "utils/strings/StringUtils.h"

namespace vantrel {
namespace Tessaly {
namespace {

constexpr const char* kComponent = "KELDBInterface";
constexpr const char* kInstallDirToken = "[INSTALLDIR]";

template <typename... Args>
void LogError(const char* format, Args... args) {
  AppletLog::Write(AppletLog::kError, kComponent, "", format, args...);
}

std::string In(const std::string& text) { return StringUtils::NativeToUTF8(text); }
std::string Out(const char* text) { return StringUtils::UTF8ToNative(text != nullptr ? text : ""); }

}  // namespace

KELDBInterface::KELDBInterface(DBOpenMode mode) {
  int status = kelDbCreateSession(&sessionId, mode);
  if (status != kKELDBSuccess) {
    sessionId = nullptr;
    LogError("kelDbCreateSession returned error = %d", status);
  }
}

KELDBInterface::~KELDBInterface() {
  if (sessionId != nullptr) kelDbCloseSession(sessionId);
}

std::vector<std::string> KELDBInterface::splitString(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

ZQProcessorFamily KELDBInterface::platformToProcessorFamilyEnum(const std::string& platform) {
  std::string name = StringUtils::ToUpper(platform);
  if (name == "WIN32" || name == "OSX10" || name == "OSX") return kZQProcessorFamily32Bit;
  if (name == "WINARM64" || name == "MACARM64") return kZQProcessorFamilyArm64Bit;
  return kZQProcessorFamily64Bit;
}

bool KELDBInterface::isProductInstalledInLanguage(const std::string& code, const std::string& version,
                                                  const std::string& language, const std::string& platform) {
  if (sessionId == nullptr) return false;
  std::string codeText = In(code);
  std::string versionText = In(version);
  ZQProcessorFamily family = platformToProcessorFamilyEnum(platform);
  ZQInstallStatus installStatus = kZQInstallStatusNotInstalled;
  int status =
      kelDbGetProductInstallStatus(sessionId, codeText.c_str(), versionText.c_str(), family, &installStatus);
  if (status == kKELDBNotFound) return false;
  if (status != kKELDBSuccess) {
    LogError("kelDbGetProductInstallStatus returned error = %d", status);
    return false;
  }
  if (installStatus != kZQInstallStatusInstalled) return false;
  if (language.empty()) return true;
  char* languages = nullptr;
  status = kelDbGetProductMetaInfo(sessionId, codeText.c_str(), versionText.c_str(), family,
                                   kProductMetaInfoInstallLang, &languages);
  if (status != kKELDBSuccess) {
    LogError("kelDbGetProductMetaInfo returned error = %d", status);
    return false;
  }
  std::string wanted = In(language);
  for (const std::string& piece : splitString(Out(languages), ',')) {
    if (piece == wanted) return true;
  }
  return false;
}

std::vector<std::string> KELDBInterface::versionsInstalledInLanguage(const std::string& code,
                                                                     const std::string& language,
                                                                     const std::string& platform) {
  if (sessionId == nullptr) return {};
  char* versions = nullptr;
  int status = kelDbGetProductInstalledVersions(
      sessionId, In(code).c_str(), platformToProcessorFamilyEnum(platform), In(language).c_str(), &versions);
  if (status == kKELDBSuccess) return splitString(Out(versions), ',');
  if (status != kKELDBNotFound) LogError("kelDbGetProductInstalledVersions returned error = %d", status);
  return {};
}

std::string KELDBInterface::getInstalledDirectory(const std::string& code, const std::string& version,
                                                  const std::string& platform) {
  if (sessionId == nullptr) return "";
  char* folder = nullptr;
  int status = kelDbGetProductInstallDir(sessionId, In(code).c_str(), In(version).c_str(),
                                         platformToProcessorFamilyEnum(platform), &folder);
  if (status != kKELDBSuccess) {
    LogError("kelDbGetProductInstallDir returned error = %d", status);
    return "";
  }
  return Out(folder);
}

std::string KELDBInterface::getAppLaunchPath(const std::string& code, const std::string& version,
                                             const std::string& platform) {
  if (sessionId == nullptr) return "";
  std::string codeText = In(code);
  std::string versionText = In(version);
  ZQProcessorFamily family = platformToProcessorFamilyEnum(platform);
  char* launch = nullptr;
  int status = kelDbGetProductLaunchPath(sessionId, codeText.c_str(), versionText.c_str(), family, &launch);
  if (status != kKELDBSuccess) {
    LogError("kelDbGetProductLaunchPath returned error = %d", status);
    return "";
  }
  std::string path = Out(launch);
  if (path.empty()) return "";
  char* productPlatform = nullptr;
  status = kelDbGetProductMetaInfo(sessionId, codeText.c_str(), versionText.c_str(), family,
                                   kProductMetaInfoPlatform, &productPlatform);
  if (status != kKELDBSuccess) {
    LogError("kelDbGetProductMetaInfo returned error = %d", status);
    return "";
  }
  bool is64Bit = StringUtils::ToUpper(Out(productPlatform)) == "OSX10-64";

  size_t token = StringUtils::ToUpper(path).find(kInstallDirToken);
  if (token != std::string::npos) {
    path.replace(token, std::char_traits<char>::length(kInstallDirToken),
                 getInstalledDirectory(code, version, platform));
  }
  std::string resolved;
  YarrowUtils::FileUtils::ResolveToken(path, resolved, is64Bit);
  return resolved;
}

std::string KELDBInterface::getInstalledBuildVersion(const std::string& code, const std::string& version,
                                                     const std::string& platform) {
  if (sessionId == nullptr) return "";
  char* buildVersion = nullptr;
  int status = kelDbGetProductMetaInfo(sessionId, In(code).c_str(), In(version).c_str(),
                                       platformToProcessorFamilyEnum(platform), kProductMetaInfoBuildVersion,
                                       &buildVersion);
  if (status != kKELDBSuccess) {
    LogError("kelDbGetProductMetaInfo returned error = %d", status);
    return "";
  }
  return Out(buildVersion);
}

}  // namespace Tessaly
}  // namespace vantrel
