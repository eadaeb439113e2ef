// Path arithmetic of the sync folders: the forms in which two folder texts
// are compared, the test that a path stays inside a sync folder, and the
// user's home folder. Plain functions without state; any thread.
#pragma once

#include <string>

namespace sync_folders {

// `path` in its lexical normal form (FileUtils::ConvertPathToOSPath): no
// trailing "/", no "." or "..", a leading "~" expanded. "" stays "".
std::string NormalisedPath(const std::string& path);

// The normal form with links resolved when the item exists; the normal form
// alone when it does not.
std::string ResolvedPath(const std::string& path);

// True when the two texts name the same folder: equal normal forms ("/a/"
// and "/a"), or equal resolved forms (a link to the folder, or the folder
// reached through a linked parent). Two empty texts are not a folder.
bool IsSameFolder(const std::string& one, const std::string& other);

// True when `path` is `folder` itself or lies beneath it, component by
// component ("/a/bc" is not inside "/a/b"). Both are compared as given; the
// caller resolves them first.
bool IsWithinFolder(const std::string& folder, const std::string& path);

// `parent` + "/" + `name` with exactly one separator between (AppendPath);
// `parent` alone when `name` is empty.
std::string JoinPath(std::string parent, const std::string& name);

// The folder that holds `path` (FileUtils::GetParentDirectory).
std::string ParentOf(std::string path);

// The user's home folder (kPathUserHome); "" when it cannot be looked up.
std::string HomeFolder();

}  // namespace sync_folders
