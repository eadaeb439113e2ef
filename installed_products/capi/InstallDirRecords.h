// The install-folder and launch-path records of a product, kept as product
// meta values. The exported kelDb*InstallDir* and kelDbGetProductLaunchPath
// functions forward here. Until the records are built, every read and write
// answers "not found" (kKELDBNotFound) for a known session and
// kKELDBUnknownSession otherwise, and hands nothing out.
#pragma once

#include "kelwrapper/kelDb.h"

namespace KELWrapper {

int getProductInstallDir(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                         char** dir);
int getProductInstallDir2(const char* session, const char* code, const char* version,
                          ZQProcessorFamily family, char** dir);
int getProductLaunchPath(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                         char** path);
int setProductInstallDir(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                         const char* installDir, const char* launchPath);

}  // namespace KELWrapper
