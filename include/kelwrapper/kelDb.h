/*
 * The installed-products database: a C interface over the installer's record
 * of the products and packages installed on this machine (the SQLite file
 * "zqkel.db" in "Vantrel/tolv" under the machine-wide application-support
 * folder).
 *
 * A caller opens a session with kelDbCreateSession, may hand it a logger
 * (kelDbSetYarrowLogger), runs queries and edits (edits as a rule between
 * kelDbBeginTransaction and kelDbEndTransaction with one name), and closes it
 * with kelDbCloseSession. Every function returns a KELDBWrapperStatus.
 *
 * Sessions. A session is identified by the address of the id text that
 * kelDbCreateSession hands out: pass back that very pointer; an equal text at
 * another address is an unknown session (kKELDBUnknownSession). An id never
 * names two sessions in one process: the id text of a closed session stays
 * allocated (about 40 bytes per session, until the process ends) and closing
 * or using it again answers kKELDBUnknownSession.
 *
 * Memory. Every text, list, record and count handed out is owned by the
 * library, lives in a pool of the session and stays valid until that session
 * is closed; callers never free it, and must not use it after the close.
 * The pools only grow: each call that hands something out (every list query
 * too, and the inner lookups of the composite functions) adds to them until
 * the session is closed, so callers that run many queries keep their
 * sessions short.
 *
 * Out-parameters. An out-parameter is set only when the status is
 * kKELDBSuccess, with these exceptions:
 *  - the meta-value functions (kelDbGetProductMetaInfo, ...MetaInfoC,
 *    kelDbGetPackageMetaInfo, ...MetaInfoC) always set their value pointer
 *    once the arguments and the session are accepted, to the empty text when
 *    nothing was read;
 *  - kelDbGetProductInstallStatus and kelDbGetProductInstallStatusDBOnly
 *    store kZQInstallStatusNotInstalled (3) when they answer kKELDBNotFound
 *    (their status pointer may be null);
 *  - kelDbGetProductInstallDir, ...InstallDir2 and kelDbGetProductLaunchPath
 *    may set their pointer to a pooled text also when they fail; read it only
 *    with kKELDBSuccess.
 * A call refused with kKELDBBadArgument or kKELDBUnknownSession sets nothing;
 * kelDbCreateSession sets *sessionId only on success.
 *
 * Transactions. kelDbBeginTransaction begins a write transaction: on a
 * read-write session it waits there (SQLite's busy handling: up to 1000 ms a
 * run, at most 6 runs) while another connection writes, so that the edits
 * inside do not meet a busy file. The name is written into the statement
 * only: it is not matched, and kelDbEndTransaction commits whatever
 * transaction the session has open, whatever name it is given (and fails
 * when none is open). Edits outside a transaction are committed one by one.
 *
 * The database file. A read-write session on a machine without the file
 * creates it with its schema; two processes doing so at once both succeed. A
 * symbolic link at the file's path is refused (kKELDBCannotOpen). When a
 * session that created the file closes, the file is deleted only if, at that
 * moment and under an exclusive lock, it holds nothing but the schema and its
 * version rows, and no named transaction was ended in that session; a file
 * another connection is using at the close is kept, and a failed
 * kelDbCreateSession deletes nothing. A session whose file was deleted so
 * while it was open (by another process's close) opens the path again before
 * its next write transaction or write.
 *
 * Threads. Calls on one session are made from one thread at a time; calls on
 * different sessions may come from different threads. The registry of
 * sessions has a lock of its own, which guards only its list of sessions
 * (never held while a session works): every call holds the session it found
 * alive until it returns. kelDbCloseSession while another thread's call runs
 * on the same session answers 0 at once; the session is destroyed when that
 * call returns, and what that call hands out is then already invalid.
 *
 * This header compiles as C (C99 or later) and as C++.
 */
#ifndef KELWRAPPER_KELDB_H_
#define KELWRAPPER_KELDB_H_

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KELWRAPPER_EXPORTS)
#define KELDB_API __attribute__((visibility("default")))
#else
#define KELDB_API
#endif

/* Status codes. */
typedef int32_t KELDBWrapperStatus;
enum {
  kKELDBSuccess = 0,
  kKELDBBadArgument = 1, /* a required pointer is null or a value out of range */
  kKELDBCloseFailed = 3, /* never returned through this interface */
  kKELDBOutOfMemory = 5,
  kKELDBIOError = 6, /* input/output error or disk full */
  kKELDBCorrupt = 7,
  kKELDBConstraint = 8,
  kKELDBNotFound = 10, /* no such row, value or path */
  kKELDBNoPermission = 11,
  kKELDBDatabaseError = 12, /* any other database failure */
  kKELDBBusy = 14,
  kKELDBProductInfoFailed = 19,
  kKELDBUnknownSession = 20,
  kKELDBReadOnly = 21,
  kKELDBCannotOpen = 22,
  kKELDBNotADatabase = 23,
  kKELDBTypeMismatch = 24,
  kKELDBFormatError = 25
};

/* 0 opens read-only; every other value read-write, creating a missing file. */
typedef int32_t DBOpenMode;
enum { kDBOpenModeReadOnly = 0, kDBOpenModeReadWrite = 1 };

/* Stored as "32Bit", "64Bit", "Arm64Bit"; 3 is invalid. */
typedef int32_t ZQProcessorFamily;
enum {
  kZQProcessorFamily32Bit = 0,
  kZQProcessorFamily64Bit = 1,
  kZQProcessorFamilyArm64Bit = 2,
  kZQProcessorFamilyInvalid = 3
};

/* 0 to 3, stored as "0" to "3"; 1 is installed, 3 not installed. */
typedef int32_t ZQInstallStatus;
enum { kZQInstallStatusInstalled = 1, kZQInstallStatusNotInstalled = 3 };

/* Product meta keys; other values stand for the empty key. */
typedef int32_t ProductMetaInfoKey;
enum {
  kProductMetaInfoAppLaunch = 0,
  kProductMetaInfoInstallLang = 1,
  kProductMetaInfoLatestInstalledVersion = 2,
  kProductMetaInfoBaseVersion = 3,
  kProductMetaInfoPlatform = 4,
  kProductMetaInfoConflictingProcesses = 5,
  kProductMetaInfoConflictingProcessesXML = 6,
  kProductMetaInfoName = 7,
  kProductMetaInfoBuildVersion = 8,
  kProductMetaInfoQMVConfigLEID = 9
};

/* Package meta keys; other values stand for the empty key. */
typedef int32_t PackageMetaInfoKey;
enum {
  kPackageMetaInfoType = 0,
  kPackageMetaInfoSequenceNumber = 1,
  kPackageMetaInfoUninstallKELX = 2,
  kPackageMetaInfoUninstallKELXHash = 3,
  kPackageMetaInfoUninstallKELXHash256 = 4,
  kPackageMetaInfoRepairKELX = 5,
  kPackageMetaInfoRepairKELXHash = 6,
  kPackageMetaInfoRepairKELXHash256 = 7,
  kPackageMetaInfoInstallSize = 8,
  kPackageMetaInfoProcessorFamily = 9,
  kPackageMetaInfoTargetFolderList = 10
};

/* A product reference. typeOrStatus holds the Status text ("0" to "3") in the
 * product lists and the reference's Type in the reference lists. */
typedef struct ZQProdRefStruct {
  char* productCode;
  char* productVersion;
  ZQProcessorFamily processorFamily;
  char* typeOrStatus;
} ZQProdRefStruct;

/* One package of a product. */
typedef struct ZQPackageStruct {
  char* packageName;
  char* packageVersion;
} ZQPackageStruct;

/* A product with its packages: `packages` holds packageCount pointers. */
typedef struct ZQProdStruct {
  char* productCode;
  char* productVersion;
  ZQProcessorFamily processorFamily;
  ZQPackageStruct** packages;
  int packageCount;
} ZQProdStruct;

/* ---- Sessions ---- */

/* Opens a session; *sessionId receives its id. On failure *sessionId is
 * left as it was (e.g. kKELDBCannotOpen without a database file for a
 * read-only session). */
KELDB_API int kelDbCreateSession(const char** sessionId, DBOpenMode mode);
/* `logger` is the address of a YarrowLogger (kelwrapper/YarrowLogger.h,
 * C++) converted to void*; a pointer to a derived class is converted to
 * YarrowLogger* first. The caller keeps it alive while the session holds it;
 * it may be replaced at any time. */
KELDB_API int kelDbSetYarrowLogger(const char* session, void* logger);
/* Closes the session and frees everything it handed out (see "The database
 * file" above for the deletion rule). kKELDBUnknownSession for an id that is
 * not open, also one already closed. */
KELDB_API int kelDbCloseSession(const char* session);

/* ---- Transactions ---- */

/* Begins a write transaction (a deferred one on a read-only session);
 * kKELDBBusy when another connection kept writing through the waits. */
KELDB_API int kelDbBeginTransaction(const char* session, const char* name);
/* Commits the open transaction; the name is not matched. */
KELDB_API int kelDbEndTransaction(const char* session, const char* name);

/* ---- Queries ---- */

/* The product's status; a product whose install folder is gone counts as
 * not installed (kKELDBNotFound with status 3). */
KELDB_API int kelDbGetProductInstallStatus(const char* session, const char* code, const char* version,
                                           ZQProcessorFamily family, ZQInstallStatus* status);
/* The same without the install-folder check. */
KELDB_API int kelDbGetProductInstallStatusDBOnly(const char* session, const char* code, const char* version,
                                                 ZQProcessorFamily family, ZQInstallStatus* status);
KELDB_API int kelDbGetPackageInstallStatus(const char* session, const char* code, const char* version,
                                           ZQProcessorFamily family, const char* packageName,
                                           const char* packageVersion, ZQInstallStatus* status);
KELDB_API int kelDbGetProductMetaInfo(const char* session, const char* code, const char* version,
                                      ZQProcessorFamily family, ProductMetaInfoKey key, char** value);
KELDB_API int kelDbGetProductMetaInfoC(const char* session, const char* code, const char* version,
                                       ZQProcessorFamily family, const char* key, char** value);
KELDB_API int kelDbGetPackageMetaInfo(const char* session, const char* code, const char* version,
                                      ZQProcessorFamily family, const char* packageName,
                                      const char* packageVersion, PackageMetaInfoKey key, char** value);
KELDB_API int kelDbGetPackageMetaInfoC(const char* session, const char* code, const char* version,
                                       ZQProcessorFamily family, const char* packageName,
                                       const char* packageVersion, const char* key, char** value);
/* The installed versions of the product whose install folders still exist,
 * joined by ",": those whose "InstallLang" value contains `language` (null
 * or empty: every version). kKELDBNotFound when none remains; a failed query
 * answers its own status. */
KELDB_API int kelDbGetProductInstalledVersions(const char* session, const char* code,
                                               ZQProcessorFamily family, const char* language,
                                               char** versions);
KELDB_API int kelDbGetInstalledPackagesForProduct(const char* session, const char* code, const char* version,
                                                  ZQProcessorFamily family, ZQProdStruct** product);
KELDB_API int kelDbGetAllProducts(const char* session, ZQProdRefStruct*** list, int** count);
KELDB_API int kelDbGetAllTopLevelProducts(const char* session, ZQProdRefStruct*** list, int** count);
/* The products this product references. */
KELDB_API int kelDbGetProductDependentProductList(const char* session, const char* code, const char* version,
                                                  ZQProcessorFamily family, ZQProdRefStruct*** list,
                                                  int** count);
/* The products that reference this product. */
KELDB_API int kelDbGetProductReferenceProductList(const char* session, const char* code, const char* version,
                                                  ZQProcessorFamily family, ZQProdRefStruct*** list,
                                                  int** count);
/* The products that contain the package: *product receives one block of
 * **count consecutive records. */
KELDB_API int kelDbGetPackageDependentProductList(const char* session, const char* packageName,
                                                  const char* packageVersion, ZQProdRefStruct** product,
                                                  int** count);

/* ---- Edits ---- */

KELDB_API int kelDbAddProduct(const char* session, const char* code, const char* version,
                              ZQProcessorFamily family, ZQInstallStatus status);
/* The meta writes replace the stored value; with `append` the value is put
 * in front of the stored comma-separated list ("en_US" on "fr_FR" gives
 * "en_US,fr_FR") unless the list already contains it or it is empty, and
 * then nothing is written. A null key text is refused (kKELDBBadArgument). */
KELDB_API int kelDbAddProductMetaInfo(const char* session, const char* code, const char* version,
                                      ZQProcessorFamily family, ProductMetaInfoKey key, const char* value,
                                      bool append);
KELDB_API int kelDbAddProductMetaInfoC(const char* session, const char* code, const char* version,
                                       ZQProcessorFamily family, const char* key, const char* value,
                                       bool append);
KELDB_API int kelDbAddPackage(const char* session, const char* code, const char* version,
                              ZQProcessorFamily family, const char* packageName, const char* packageVersion,
                              bool addReference);
KELDB_API int kelDbAddPackageMetaInfo(const char* session, const char* code, const char* version,
                                      ZQProcessorFamily family, const char* packageName,
                                      const char* packageVersion, PackageMetaInfoKey key, const char* value,
                                      bool append);
KELDB_API int kelDbAddPackageMetaInfoC(const char* session, const char* code, const char* version,
                                       ZQProcessorFamily family, const char* packageName,
                                       const char* packageVersion, const char* key, const char* value,
                                       bool append);
KELDB_API int kelDbDeleteProduct(const char* session, const char* code, const char* version,
                                 ZQProcessorFamily family);
/* Records that product (code, version, family) depends on product
 * (refCode, refVersion, refFamily). */
KELDB_API int kelDbAddDependentProduct(const char* session, const char* code, const char* version,
                                       ZQProcessorFamily family, const char* refCode, const char* refVersion,
                                       ZQProcessorFamily refFamily);
KELDB_API int kelDbDeleteDependentProduct(const char* session, const char* code, const char* version,
                                          ZQProcessorFamily family, const char* refCode,
                                          const char* refVersion, ZQProcessorFamily refFamily);
KELDB_API int kelDbDeletePackage(const char* session, const char* code, const char* version,
                                 ZQProcessorFamily family, const char* packageName,
                                 const char* packageVersion);
/* Deletes the product with the dependencies that only it references. */
KELDB_API int kelDbDeleteTopLevelProduct(const char* session, const char* code, const char* version,
                                         ZQProcessorFamily family);

/* ---- Install folders and launch paths ---- */

/* The install folder through its bookmark record (an alias record, which
 * this system cannot resolve, counts as one that finds nothing) whose launch
 * path record must hold too, else the "InstallDir" path; kKELDBNotFound for
 * a folder that is gone or lies in a Trash. The second form takes an
 * existing "InstallDir" path at once. */
KELDB_API int kelDbGetProductInstallDir(const char* session, const char* code, const char* version,
                                        ZQProcessorFamily family, char** dir);
KELDB_API int kelDbGetProductInstallDir2(const char* session, const char* code, const char* version,
                                         ZQProcessorFamily family, char** dir);
/* The launch path through its bookmark record, else the "AppLaunch" value. */
KELDB_API int kelDbGetProductLaunchPath(const char* session, const char* code, const char* version,
                                        ZQProcessorFamily family, char** path);
/* Records the install folder and the launch path, those that are not null.
 * Answers the status of the first write that failed; kKELDBUnknownSession
 * for an unknown session even with nothing to write. */
KELDB_API int kelDbSetProductInstallDir(const char* session, const char* code, const char* version,
                                        ZQProcessorFamily family, const char* installDir,
                                        const char* launchPath);

#ifdef __cplusplus
}
#endif

#endif /* KELWRAPPER_KELDB_H_ */
