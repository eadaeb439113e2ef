/*
 * A caller of the installed-products library written in C. It compiles the
 * header as C and drives every exported function once through a session
 * under the machine root given as argv[1] (TESSALY_ROOT_PREFIX). Exit status
 * 0 when every check passed.
 */
#define _POSIX_C_SOURCE 200112L /* setenv */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "kelwrapper/kelDb.h"

static int failures = 0;

#define CHECK(condition)                                                            \
  do {                                                                              \
    if (!(condition)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      ++failures;                                                                   \
    }                                                                               \
  } while (0)

int main(int argc, char** argv) {
  char database[4096];
  char copy[64];
  const char* id = NULL;
  const char* reader = NULL;
  char* value = NULL;
  char* text = NULL;
  ZQInstallStatus status = kZQInstallStatusInstalled;
  ZQProdRefStruct** list = NULL;
  ZQProdRefStruct* block = NULL;
  ZQProdStruct* product = NULL;
  int* count = NULL;
  const ZQProcessorFamily family = kZQProcessorFamily64Bit;

  if (argc != 2) {
    fprintf(stderr, "usage: %s <machine root>\n", argv[0]);
    return 2;
  }
  setenv("TESSALY_ROOT_PREFIX", argv[1], 1);
  snprintf(database, sizeof database, "%s/var/lib/Vantrel/tolv/zqkel.db", argv[1]);
  remove(database); /* start without a database */

  CHECK(kelDbCreateSession(&id, kDBOpenModeReadOnly) == kKELDBCannotOpen && id == NULL);
  CHECK(kelDbCreateSession(NULL, kDBOpenModeReadWrite) == kKELDBBadArgument);
  CHECK(kelDbCreateSession(&id, kDBOpenModeReadWrite) == kKELDBSuccess);
  if (id == NULL) {
    fprintf(stderr, "no session\n");
    return 1;
  }
  CHECK(strlen(id) == 36);
  strcpy(copy, id);
  CHECK(kelDbCloseSession(copy) == kKELDBUnknownSession);
  CHECK(kelDbSetYarrowLogger(id, NULL) == kKELDBBadArgument);

  CHECK(kelDbBeginTransaction(id, "Install") == kKELDBSuccess);
  CHECK(kelDbAddProduct(id, "P", "1.0", family, kZQInstallStatusInstalled) == kKELDBNotFound);
  CHECK(kelDbAddProductMetaInfo(id, "P", "1.0", family, kProductMetaInfoInstallLang, "en_US", true) ==
        kKELDBNotFound);
  CHECK(kelDbAddProductMetaInfoC(id, "P", "1.0", family, "Name", "O'Brien", false) == kKELDBNotFound);
  CHECK(kelDbAddPackage(id, "P", "1.0", family, "pkg", "2.0", true) == kKELDBNotFound);
  CHECK(kelDbAddPackageMetaInfo(id, "P", "1.0", family, "pkg", "2.0", kPackageMetaInfoType, "core", false) ==
        kKELDBNotFound);
  CHECK(kelDbAddPackageMetaInfoC(id, "P", "1.0", family, "pkg", "2.0", "Size", "1", false) == kKELDBNotFound);
  CHECK(kelDbAddDependentProduct(id, "P", "1.0", family, "B", "3.0", family) == kKELDBNotFound);
  CHECK(kelDbSetProductInstallDir(id, "P", "1.0", family, "/opt/P", NULL) == kKELDBNotFound);
  CHECK(kelDbEndTransaction(id, "Install") == kKELDBSuccess);

  CHECK(kelDbGetProductInstallStatus(id, "P", "1.0", family, &status) == kKELDBNotFound &&
        status == kZQInstallStatusNotInstalled);
  status = kZQInstallStatusInstalled;
  CHECK(kelDbGetProductInstallStatusDBOnly(id, "P", "1.0", family, &status) == kKELDBNotFound &&
        status == kZQInstallStatusNotInstalled);
  CHECK(kelDbGetPackageInstallStatus(id, "P", "1.0", family, "pkg", "2.0", &status) == kKELDBNotFound);
  CHECK(kelDbGetProductMetaInfo(id, "P", "1.0", family, kProductMetaInfoName, &value) == kKELDBNotFound);
  CHECK(value != NULL && value[0] == '\0');
  value = NULL;
  CHECK(kelDbGetProductMetaInfoC(id, "P", "1.0", family, "Name", &value) == kKELDBNotFound && value != NULL);
  value = NULL;
  CHECK(kelDbGetPackageMetaInfo(id, "P", "1.0", family, "pkg", "2.0", kPackageMetaInfoType, &value) ==
            kKELDBNotFound &&
        value != NULL);
  value = NULL;
  CHECK(kelDbGetPackageMetaInfoC(id, "P", "1.0", family, "pkg", "2.0", "Type", &value) == kKELDBNotFound &&
        value != NULL);
  CHECK(kelDbGetProductMetaInfo(id, NULL, "1.0", family, 0, &value) == kKELDBBadArgument);
  CHECK(kelDbGetProductInstalledVersions(id, "P", family, "en_US", &text) == kKELDBNotFound);
  CHECK(kelDbGetInstalledPackagesForProduct(id, "P", "1.0", family, &product) == kKELDBNotFound);
  CHECK(kelDbGetAllProducts(id, &list, &count) == kKELDBNotFound);
  CHECK(kelDbGetAllTopLevelProducts(id, &list, &count) == kKELDBNotFound);
  CHECK(kelDbGetProductDependentProductList(id, "P", "1.0", family, &list, &count) == kKELDBNotFound);
  CHECK(kelDbGetProductReferenceProductList(id, "B", "3.0", family, &list, &count) == kKELDBNotFound);
  CHECK(kelDbGetPackageDependentProductList(id, "pkg", "2.0", &block, &count) == kKELDBNotFound);
  CHECK(kelDbGetProductInstallDir(id, "P", "1.0", family, &text) == kKELDBNotFound);
  CHECK(kelDbGetProductInstallDir2(id, "P", "1.0", family, &text) == kKELDBNotFound);
  CHECK(kelDbGetProductLaunchPath(id, "P", "1.0", family, &text) == kKELDBNotFound);
  CHECK(list == NULL && block == NULL && product == NULL && count == NULL);

  CHECK(kelDbDeletePackage(id, "P", "1.0", family, "pkg", "2.0") == kKELDBNotFound);
  CHECK(kelDbDeleteDependentProduct(id, "P", "1.0", family, "B", "3.0", family) == kKELDBNotFound);
  CHECK(kelDbDeleteProduct(id, "P", "1.0", family) == kKELDBNotFound);
  CHECK(kelDbDeleteTopLevelProduct(id, "P", "1.0", family) == kKELDBNotFound);

  CHECK(kelDbCloseSession(id) == kKELDBSuccess);
  CHECK(kelDbCloseSession(id) == kKELDBUnknownSession);
  CHECK(kelDbCloseSession(NULL) == kKELDBBadArgument);
  CHECK(kelDbBeginTransaction(copy, "Install") == kKELDBUnknownSession);

  /* The ended transaction kept the new file; it now opens read-only. */
  CHECK(access(database, F_OK) == 0);
  CHECK(kelDbCreateSession(&reader, kDBOpenModeReadOnly) == kKELDBSuccess);
  CHECK(kelDbCloseSession(reader) == kKELDBSuccess);

  printf("kelDb C caller: %d failures\n", failures);
  return failures == 0 ? 0 : 1;
}
