// Expansion of folder tokens.
#include "utils/tokens/TokenResolver.h"

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/SwitchToLoginUser.h"

namespace YarrowUtils {
namespace {

// Rounds of one scan that end without a replacement or with one; reset by a
// close character with no open character before it.
constexpr int kScanRounds = 30;
// Replacements one ResolveToken call makes at most. Values are cached fully
// expanded, so real texts need few; the bound stops texts built so that
// inserted values keep forming new tokens.
constexpr int kMaxReplacements = 1000;

// The first folder the platform gives for `folder` in `domain`; "" when none.
std::string Lookup(platform::FolderDomain domain, platform::StandardFolder folder) {
  std::string path;
  if (!platform::StandardFolderPath(domain, folder, false, path)) path.clear();
  return path;
}

// The same for the console user's folders: looked up as that user.
std::string ConsoleUserLookup(platform::StandardFolder folder) {
  SwitchToLoginUser asConsoleUser;
  return Lookup(platform::FolderDomain::kUser, folder);
}

}  // namespace

TokenResolver::TokenResolver(bool flag, char open, char close) : open_(open), close_(close), flag_(flag) {
  (void)flag_;
}

std::string TokenResolver::ResolveToken(const std::string& text) {
  std::string result = text;
  std::string::size_type p = result.find(close_);
  if (p == std::string::npos) return result;
  int rounds = kScanRounds;
  int replacements = 0;
  for (;;) {
    std::string::size_type from;
    // The last open character at or before the close character.
    std::string::size_type s = result.rfind(open_, p);
    if (s != std::string::npos) {
      const std::string name = result.substr(s + 1, p - s - 1);
      std::string value;
      if (replacements < kMaxReplacements && GetTokenValue(name, value)) {
        result.replace(s, p - s + 1, value);
        ++replacements;
        from = 0;
      } else {
        from = p + 1;
      }
    } else {
      rounds = kScanRounds;
      from = p + 1;
    }
    p = result.find(close_, from);
    if (p == std::string::npos) return result;
    if (rounds <= 1) return result;
    --rounds;
  }
}

bool TokenResolver::GetTokenValue(const std::string& name, std::string& value) {
  auto cached = cache_.find(name);
  if (cached != cache_.end()) {
    value = cached->second;
    return true;
  }
  if (cyclic_.count(name) != 0) return false;
  if (expanding_.count(name) != 0) {
    // The name's own expansion asked for it: it cannot be expanded.
    cyclic_.insert(name);
    return false;
  }
  std::string computed;
  if (!ComputeTokenValue(name, computed)) return false;
  expanding_.insert(name);
  std::string expanded = ResolveToken(computed);
  expanding_.erase(name);
  if (cyclic_.count(name) != 0) return false;
  cache_[name] = expanded;
  value = computed;
  return true;
}

void TokenResolver::AddTokenValue(const std::string& name, const std::string& value) {
  // A value that needs its own name, directly or through other names, keeps
  // that token unexpanded and is not cached: a cached value holding its own
  // token would grow again at every later use of the name.
  cyclic_.erase(name);
  expanding_.insert(name);
  std::string expanded = ResolveToken(value);
  expanding_.erase(name);
  if (cyclic_.count(name) != 0) {
    cache_.erase(name);
    return;
  }
  cache_[name] = expanded;
}

bool TokenResolver::ComputeTokenValue(const std::string& name, std::string& value) {
  using platform::FolderDomain;
  using platform::StandardFolder;
  const std::string o(1, open_);
  const std::string c(1, close_);
  auto token = [&](const char* tokenName) { return o + tokenName + c; };
  value.clear();

  // Values defined through other tokens.
  static const struct {
    const char* name;
    const char* base;
    const char* suffix;
  } kDerived[] = {
      {"VantrelCommon", "Common", "/Vantrel"},
      {"VantrelProgramFiles", "ProgramFiles", ""},
      {"Utilities", "ProgramFiles", "/Utilities"},
      {"FontsFolder", "Library", "/Fonts"},
      {"Common", "Library", "/Application Support"},
      {"SharedApplicationData", "Common", ""},
      {"LibraryPreferences", "Library", "/Preferences"},
      {"ScriptingAdditions", "Library", "/ScriptingAdditions"},
      {"InternetPlugins", "Library", "/Internet Plug-Ins"},
      {"ColorSyncProfiles", "Library", "/ColorSync"},
  };
  for (const auto& derived : kDerived) {
    if (name == derived.name) {
      value = token(derived.base) + derived.suffix;
      return true;
    }
  }

  // Machine-wide folders: a failed lookup fails the token.
  static const struct {
    const char* name;
    StandardFolder folder;
  } kLocal[] = {
      {"ProgramFiles", StandardFolder::kApplications},
      {"SharedDocuments", StandardFolder::kUsers},
      {"Library", StandardFolder::kLibrary},
  };
  for (const auto& local : kLocal) {
    if (name == local.name) {
      value = Lookup(FolderDomain::kLocal, local.folder);
      return !value.empty();
    }
  }

  // The console user's folders: a failed lookup leaves only the suffix.
  static const struct {
    const char* name;
    StandardFolder folder;
    const char* suffix;
  } kUser[] = {
      {"UserInternetPlugins", StandardFolder::kLibrary, "/Internet Plug-Ins"},
      {"UserPreferences", StandardFolder::kLibrary, "/Preferences"},
      {"UserCommon", StandardFolder::kLibrary, "/Application Support"},
      {"UserDocuments", StandardFolder::kDocuments, ""},
  };
  for (const auto& user : kUser) {
    if (name == user.name) {
      value = ConsoleUserLookup(user.folder) + user.suffix;
      return true;
    }
  }
  if (name == "UserHome") {
    // Looked up as the console user.
    if (!FileUtils::GetDirectoryPath(FileUtils::kPathUserHome, value)) value.clear();
    return true;
  }
  if (name == "Temp") {
    value = "/tmp";
    return true;
  }
  return false;
}

}  // namespace YarrowUtils
