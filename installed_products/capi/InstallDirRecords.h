// The install-folder and launch-path records of a product, kept as product
// meta values: a plain path ("InstallDir", "AppLaunch") and the file
// references that find a moved folder or file ("installDirAliasData",
// "installDirBookmarkData", "launchPathAliasData", "launchPathBookmarkData";
// see filerefs/FileReferences.h for what they are on this system). The
// exported kelDb*InstallDir* and kelDbGetProductLaunchPath functions forward
// here; every text handed out lives in the session's pool.
//
// A folder counts only while it exists and lies in no Trash; the reads
// answer kKELDBNotFound otherwise. The out-pointer is meaningful only with
// kKELDBSuccess.
#pragma once

#include <string>

#include "kelwrapper/kelDb.h"

namespace KELWrapper {

// Whether the path contains "/.Trash/" or "/.Trashes/".
bool isPathInTrash(const std::string& path);

// The install folder through its alias or bookmark record, whose launch-path
// record must then be valid too; without either record, the "InstallDir"
// path when something exists there.
int getProductInstallDir(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                         char** dir);
// An existing "InstallDir" path at once; otherwise as getProductInstallDir.
int getProductInstallDir2(const char* session, const char* code, const char* version,
                          ZQProcessorFamily family, char** dir);
// The launch path through its alias or bookmark record (not checked for
// existence), else the "AppLaunch" value.
int getProductLaunchPath(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                         char** path);
// Records the install folder (bookmark and plain path) and the launch path
// (bookmark) of those given; alias records are never written. 0, or the
// status of the first write that failed; kKELDBUnknownSession for an
// unknown session even when nothing is to be written.
int setProductInstallDir(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                         const char* installDir, const char* launchPath);

}  // namespace KELWrapper
