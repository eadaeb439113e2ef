// Static operations on paths, files and folders, and the well-known folders of
// the machine and of the console user.
//
// Every operation returns its outcome (mostly true on success), gives its
// outputs through reference parameters, raises nothing, and may be called
// from any thread. Operations that take a trailing `logger` write their lines
// to that logger object when it is not null, else through the library-wide
// routes (logging/Logging.h), with the component "FileUtils" and an empty
// tag. Paths are UTF-8 texts with "/" as separator and are compared byte for
// byte unless an operation says otherwise. Deletes and copies never follow
// symbolic links: a link is removed or copied as a link.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "utils/strings/VersionStrings.h"

namespace YarrowUtils {

class FileUtils {
 public:
  // Well-known folders for GetDirectoryPath. Values without a name (1, 4 to
  // 8, 12, 15) and values above 47 are not assigned.
  enum PathType : int {
    kPathLocalApplications = 0,
    kPathLocalApplicationSupportAlt = 2,
    kPathLocalApplicationSupport = 3,
    kPathUserHome = 9,
    kPathConsoleUserHome = 10,
    kPathUserDocuments = 11,
    kPathUserApplicationSupport = 13,
    kPathUsersShared = 14,
    kPathLocalUtilities = 16,
    kPathLocalLaunchAgents = 17,
    kPathTemp = 18,
    kPathMainBundle = 19,
    kPathMainBundleParent = 20,
    kPathLocalVantrel = 21,
    kPathLocalVantrelAlt1 = 22,
    kPathLocalVantrelAlt2 = 23,
    kPathUserVantrel = 24,
    kPathSharedVantrel = 25,
    kPathLocalYarrow = 26,
    kPathUserYarrow = 27,
    kPathSharedYarrow = 28,
    kPathPellworthUtilities = 29,
    kPathLocalMorvik = 30,
    kPathUserMorvik = 31,
    kPathLocalPLWRefs = 32,
    kPathLocalHRGRefs = 33,
    kPathLocalHRGRefsAlt = 34,
    kPathLocalHarrowgate = 35,
    kPathLocalHarrowgateAlt = 36,
    kPathOrvaneUtilities = 37,
    kPathOrvaneUtilitiesAlt = 38,
    kPathLocalPreferences = 39,
    kPathUserPreferences = 40,
    kPathUserLogs = 41,
    PATH_TYPE_LIBRARY = 42,
    kPathUserLibrary = 43,
    kPathUserDesktop = 44,
    kPathUserDownloads = 45,
    kPathLocalZNR = 46,
    kPathLocalZNRAlt = 47,
  };

  // Link-type codes of CheckFileType.
  enum FileLinkType {
    kNoLink = 0,
    kPathIsSymbolicLink = 1,
    kParentIsSymbolicLink = 2,
    kPathHasHardLinks = 3,
  };

  // ---- Well-known folders ------------------------------------------------

  // Writes the folder for `type` into `path` and returns true. Returns false,
  // with `path` untouched, for an unassigned value or when the folder cannot
  // be looked up. The console user's folders are looked up (and a missing
  // standard folder created) as the console user. kPathUserLogs creates
  // Library and Library/Logs (mode 0700) in the console user's home. Writes
  // no log line; `logger` is ignored.
  static bool GetDirectoryPath(PathType type, std::string& path, void* logger = nullptr);

  // ---- Path arithmetic ---------------------------------------------------

  // Removes every trailing "/". False for an empty path.
  static bool RemoveSeparatorAtEnd(std::string& path);
  // Turns backslashes into "/", expands a leading "~", drops empty and "."
  // components, resolves ".." in absolute paths and drops a trailing "/".
  // Always true.
  static bool ConvertPathToOSPath(std::string& path);
  // The existing path resolved to an absolute one without links, "." or "..".
  // On failure `out` is a copy of `path` and the result false.
  static bool getAbsoluteFilePath(const std::string& path, std::string& out);
  // Replaces `path` by its POSIX directory name. False for an empty path.
  static bool GetParentDirectory(std::string& path);
  // Appends `component` with exactly one "/" between (leading "/" of the
  // component skipped). False, `path` unchanged, when either is empty.
  static bool AppendPath(std::string& path, const std::string& component, void* logger = nullptr);
  // `out` becomes the text after the last "/"; a path without "/" leaves
  // `out` unchanged. Always true.
  static bool GetFileNameFromPath(const std::string& path, std::string& out, void* logger = nullptr);
  // The part of `path` after `base`, compared ignoring ASCII case and
  // treating "/" and "\" as skippable; empty when `path` does not follow
  // `base`. Matches characters, not components.
  static std::string GetRelativePath(const std::string& base, const std::string& path);
  // `path` with everything from its last "." removed and `newExtension`
  // appended.
  static std::string RenameExtension(const std::string& path, const std::string& newExtension);
  // The path itself when it exists, else its nearest existing ancestor;
  // empty for an empty path.
  static std::string GetExistentParentDirectory(std::string path);
  // The first of folder/name, folder/stem(1)ext, folder/stem(2)ext, ... at
  // which nothing exists (a dangling link counts as something).
  static std::string GetUniquifiedFileInDirectory(const std::string& folder, const std::string& name);

  // ---- Existence ---------------------------------------------------------

  // True when an item exists at the path, links followed.
  static bool PathExists(const std::string& path, void* logger = nullptr);
  // The same; `isDirectory` is true exactly when the item exists and is a
  // folder.
  static bool PathExists(const std::string& path, bool& isDirectory, void* logger = nullptr);
  // True for a readable folder with no entry or only ".DS_Store".
  static bool isDirectoryEmpty(const std::string& path);

  // ---- Folder creation ---------------------------------------------------

  static bool CreateDirectoryAtPath(const std::string& path, bool shouldSetPermission,
                                    void* logger = nullptr);
  // Creates the folder with its missing parents; an existing folder counts
  // as success. With `shouldSetPermission` every folder created gets mode
  // 0775 and the owner and group of the nearest existing ancestor.
  static bool CreateDirectoryAtPathEx(const std::string& path, void* logger = nullptr,
                                      bool shouldSetPermission = false);
  // Resolves `type` into `path` and creates that folder when missing. With
  // `shouldSetPermission`, kPathUserVantrel and kPathUserYarrow get mode 0755
  // and the console user as owner; other types inherit as above.
  static bool CreateDirectoryAtPath(PathType type, std::string& path, bool shouldSetPermission);

  // ---- Renaming, moving, copying -----------------------------------------

  // Atomic rename; an existing file at `to` is replaced.
  static bool RenamePathToPath(const std::string& from, const std::string& to, bool unused = false,
                               void* logger = nullptr);
  static bool RenamePathToPath(const std::string& from, const std::string& to,
                               std::multimap<std::string, std::string>& unusedMap, bool unused = false,
                               void* logger = nullptr);
  // Moves `source` to `destination`, replacing what is there unless that is a
  // protected path. The item in the way is set aside and removed only once
  // the move has succeeded; when the move fails it is put back. With `copyWhenRenameFails`, a move across
  // volumes copies and then deletes the source. A parent folder created for
  // the move is removed again when the move fails.
  static bool MovePathToPath(const std::string& source, const std::string& destination, bool unused = false,
                             bool copyWhenRenameFails = false, void* logger = nullptr);
  // Copies a file, link or folder tree. Without `overwrite` the copy fails
  // when something exists at `destination`; with it an existing file is
  // replaced once the copy is complete.
  static bool CopyFileFromSourceToDestination(const std::string& source, const std::string& destination,
                                              bool overwrite = false, bool unused1 = false,
                                              bool unused2 = false, void* logger = nullptr);
  static bool CopyFileToDirectory(const std::string& source, const std::string& folder,
                                  bool overwrite = false, bool unused1 = false, bool unused2 = false,
                                  void* logger = nullptr);
  // Copies the folder tree `source` into `destination`, creating it and
  // merging into what is there. False unless `source` is a folder.
  static bool utilCopySrcFolderToDstFolder(const std::string& source, const std::string& destination,
                                           bool unused1 = false, bool unused2 = false);

  // ---- Deleting ----------------------------------------------------------

  // Removes a file, a link or an empty folder; true when nothing is there.
  static bool DeleteFileAtPath(const std::string& path, bool unused = false, void* logger = nullptr);
  // Removes the folder (with its tree when `recursive`; without it only an
  // empty folder). With `checkSpecial` a protected path is refused.
  static bool DeleteDirectoryAtPath(const std::string& path, std::vector<std::string>& unusedList,
                                    bool recursive, bool unused = false, void* logger = nullptr,
                                    bool logSuccess = false, bool checkSpecial = true);
  static bool DeleteDirectoryAtPath(const std::string& path, bool recursive, bool unused = false,
                                    void* logger = nullptr, bool logSuccess = false,
                                    bool checkSpecial = true);
  // Appends the protected-path list to `out`. Always true.
  static bool GetVantrelSpecialPaths(std::vector<std::string>& out);
  // True for a volume root, an entry of the protected-path list or a system
  // root of the platform; the path is compared in normalised form.
  static bool IsOSSpecialPath(const std::string& path, void* logger = nullptr);
  static bool IsVantrelSpecialPath(const std::string& path, void* logger = nullptr);

  // ---- Link types, volumes and folders -----------------------------------

  // The mount point of the volume that holds the path (or its nearest
  // existing ancestor). False for a path not beginning with "/".
  static bool GetVolumePath(const std::string& path, std::string& out);
  // True when the path is, byte for byte, the mount point of its volume.
  static bool IsVolumeRoot(const std::string& path, void* logger = nullptr);
  // One of the FileLinkType codes.
  static int CheckFileType(const std::string& path, bool checkParents, bool checkHardLinks);
  // True when the path lies on a network file system.
  static bool isPathANetworkDrive(const std::string& path);
  // Set or clear the folder's hidden flag (no effect where the file system
  // has none). False, with a log line, for a missing path or a non-folder.
  static bool HideDirectoryAtPath(const std::string& path, void* logger = nullptr);
  static bool UnHideDirectoryAtPath(const std::string& path, void* logger = nullptr);
  // Shows the folder in the file browser, which is handed the folder's file
  // URL and runs as the console user. False for a missing path or a
  // non-folder; the browser's own outcome does not count.
  static bool OpenDirectoryAtPath(const std::string& path, void* logger = nullptr);

  // ---- Contents, sizes, modes, flushing ----------------------------------

  // The whole file as UTF-8 text (UTF-8, or UTF-16 with a byte-order mark).
  // False, `out` unchanged, when it cannot be read or decoded.
  static bool LoadContentOfFileAtPath(const std::string& path, std::string& out, void* logger = nullptr);
  // The whole file's bytes. False when it cannot be opened, is not a regular
  // file or is 2 GiB or larger.
  static bool LoadContentOfFileAtPath(const std::string& path, std::vector<uint8_t>& out,
                                      void* logger = nullptr);
  // At most `limit` bytes from the start of the file.
  static bool LoadContentOfFileAtPath(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                                      void* logger = nullptr);
  // The item's size in bytes (a link's own size); 0 and false when unknown.
  static bool GetFileSize(const std::string& path, uint64_t& size);
  // chmod; true on success.
  static bool SetMode(const std::string& path, int mode);
  // Nothing to flush; always true.
  static bool FlushFileBuffers(const std::string& path);

  // ---- Folder listings -----------------------------------------------------
  // Listings append to `out` (never cleared) the entries below `folder`, each
  // joined to it, in the order the file system yields them. Hidden entries
  // count; links are listed but never entered. A missing folder lists nothing.
  // Always true.

  // With `recursive` every file and folder at every depth; without it only
  // the entries directly in the folder that are not folders (links followed
  // for that test).
  static bool GetFilePathsAtPath(const std::string& folder, std::vector<std::string>& out, bool recursive,
                                 void* logger = nullptr);
  // The folders directly in the folder (links to folders included).
  static bool GetDirectoryPathsAtPath(const std::string& folder, std::vector<std::string>& out,
                                      void* logger = nullptr);
  // The entries of GetFilePathsAtPath whose path relative to `folder` is
  // longer than the suffix and ends with it, byte for byte. The suffix is
  // "." + `extension`, or `extension` itself when it begins with ".".
  static bool GetFilePathsWithExtensionAtPath(const std::string& folder, const std::string& extension,
                                              std::vector<std::string>& out, bool recursive,
                                              void* logger = nullptr);
  // Deletes, at every depth below `folder`, the files and links whose names
  // end with the extension's suffix, except those whose full path occurs in
  // `exclude`. Folders (and links to folders) are never deleted or entered
  // through a link. One log line per matching file.
  static void DeleteFilesWithExtension(std::string folder, std::string extension, std::string exclude,
                                       void* logger = nullptr);

  // ---- Writing, attributes, bundles ------------------------------------------

  // Replaces the file at `path` atomically by `content` (all its bytes). Unless
  // `skipLinkCheck`, refuses a path below a linked folder and removes a link at
  // the path itself first, so the write never lands elsewhere. False for an
  // empty path or a failed write (the old file then stays).
  static bool CreateFileWithContentAtPath(const std::string& path, const std::string& content,
                                          void* logger = nullptr, bool skipLinkCheck = false);
  // The permission bits as a decimal number (mode 0755 gives "493").
  static bool GetPermissionsOfFileAtPath(const std::string& path, std::string& out);
  // Whether names on the existing folder's volume are case-sensitive.
  static bool isDriveCaseSensitive(const std::string& path, bool& caseSensitive);
  // The name of the volume that holds the path (its label, else the last name
  // of its mount point). Writes no log line.
  static bool GetVolumeNameOfPath(const std::string& path, std::string& name, void* logger = nullptr);
  // Whether the volume holding `volume` is on a solid-state device. False when
  // the volume cannot be found.
  static bool IsDriveSSD(std::string& volume, bool& solidState);
  // Shows the folder holding the item in the file browser. False, with a log
  // line, when nothing is at the path.
  static bool LocateFile(const std::string& path, void* logger = nullptr);
  // CFBundleShortVersionString of the application's Contents/Info.plist.
  static bool getApplicationVersion(std::string applicationPath, std::string& version);
  // For a bundle (an existing folder): Contents/MacOS/ followed by its
  // CFBundleExecutable when that file exists, else "". False otherwise.
  static bool GetBundleExecutablePath(const std::string& bundlePath, std::string& executablePath);
  // chdir for the whole process.
  static bool SetWorkingDirectory(const std::string& path);
  // `output` := `input` with its "[Name]" folder tokens expanded; false only
  // when the output is empty.
  static bool ResolveToken(const std::string& input, std::string& output, bool flag = false);

  // ---- Disk images, library versions, translocation --------------------------
  // This platform has no disk-image tool and no app translocation: the
  // operations that need them answer false. The image trailer and the
  // library's version record are read from the files themselves.

  // Attaching and detaching images: always false here, with the failure log
  // lines; `mountedAt` is emptied and `mountedNow` left unchanged.
  static bool MountDmgAtPath(const std::string& imagePath, std::string& mountPoint, std::string& mountedAt,
                             bool unused, bool& mountedNow, void* logger = nullptr);
  static bool UnmountDmgAtPath(const std::string& mountPath, void* logger = nullptr);
  // The image behind a mount point or device: false here.
  static bool GetDmgPathFromMountPath(const std::string& mountPathOrDevice, std::string& imagePath);
  // The image the running application was started from: false here, with
  // `imagePath` emptied.
  static bool GetSelfDmgPath(const std::string& sourcePath, std::string& imagePath, std::string& mountPath);
  // The property-list text that a disk image file's 512-byte trailer points
  // to, up to its first NUL. False when the file cannot be read or the
  // trailer points outside the file.
  static bool GetEmbeddedDataFromDMG(const std::string& imagePath, std::string& xml);
  // Where a translocated application lay: false here.
  static bool GetMountPathForTranslocatedApp(const std::string& url, std::string& untranslocatedPath);
  // CFBundleVersion of the XML property list in the __TEXT,__info_plist
  // section of a 64-bit Mach-O library (for a universal file, its first
  // slice). Everything read is checked against the file's size.
  static bool GetDynamicLibraryVersion(const std::string& path, StringUtils::PackageVersion& version,
                                       void* logger = nullptr);
  static bool GetUniversalDynamicLibraryVersion(const std::string& path, StringUtils::PackageVersion& version,
                                                void* logger = nullptr);
};

}  // namespace YarrowUtils
