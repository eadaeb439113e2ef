// Names of the local sync folders and the moves that put them in place.
#pragma once

#include <string>

// Static operations only; no state. Paths are texts compared byte for byte.
// No operation here ever replaces an item that stands at a destination: a
// rename onto a taken name fails (or takes an archive name, where said).
// They run on the caller's thread and take no lock.
class FileSyncUtils {
 public:
  // The folder name of the public cloud, and the start of every other one.
  static constexpr const char* kFolderBaseName = "Orvane Files";
  // Archive names run from 1 to this number.
  static constexpr int kMaxArchiveNumber = 100;

  // "Orvane Files" for the name "Orvane" (exactly), "Orvane Files (N)" for
  // any other name N; an empty name leaves `folderName` as it was. The
  // result is one safe path component (SanitizedPathComponent).
  static void getOVFFolderNameForCloudName(const std::string& cloudName, std::string& folderName);
  // The folder name of a cloud decided by its id: "Orvane Files" for the
  // public cloud whatever its name, else "Orvane Files (cloud name)"; one
  // safe path component.
  static std::string folderNameForCloud(const std::string& cloudId, const std::string& cloudName);

  // `path` + " (archived) (" + number + ")".
  static std::string archiveName(const std::string& path, int number);
  // The first archive name of `path` (1 to 100) at which nothing exists;
  // the one with 100 when all are taken.
  static std::string getRenamableOVFolderNameForcefully(const std::string& path);
  // Renames `path` to the first archive name at which nothing exists and to
  // which the rename succeeds; false when none of the 100 worked.
  static bool tryRenamingExistingOVFolderForceFully(const std::string& path);

  // Renames `source` to `destination`. When that fails: with nothing at the
  // destination, waits 500 ms (through platform::CurrentClock()) and tries
  // once more, and when that fails too logs the processes that hold files
  // under the source (GetListOfProcessesUsingFilesAtPath) and makes no copy;
  // with something there, renames the source to the first free archive name
  // of the destination, leaving what stands there in place.
  // On success `finalPath` holds where the item now is. `flag` is unused.
  static bool RenamePathToPathUtils(const std::string& source, const std::string& destination,
                                    std::string& finalPath, bool flag);

  // Moves the folder `source` to `destination`: a rename, else a copy that
  // merges into the destination followed by the removal of the source
  // (`deleteFailed` is set to true, and only ever set, when that removal
  // fails; the move still counts as done). A failed copy removes what it
  // created at the destination and nothing that was there before. False,
  // nothing touched, when the destination lies inside the source; the
  // source itself as destination counts as moved when it exists.
  static bool RenameCurrentDirectoryToDirectory(const std::string& source, const std::string& destination,
                                                bool& deleteFailed, bool flag);

  // True when something (a dangling link included) stands at `path`.
  static bool itemExists(const std::string& path);
};
