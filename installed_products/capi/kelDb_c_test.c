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
#include <sys/stat.h>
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
  char folder[4096];
  char other[4096];
  char launcher[4200];
  const char* kept = NULL;
  FILE* file = NULL;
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

  snprintf(folder, sizeof folder, "%s/apps", argv[1]);
  mkdir(folder, 0755);
  snprintf(folder, sizeof folder, "%s/apps/A", argv[1]);
  snprintf(launcher, sizeof launcher, "%s/run", folder);
  snprintf(other, sizeof other, "%s/apps/B", argv[1]);
  CHECK(mkdir(folder, 0755) == 0 || access(folder, F_OK) == 0);
  CHECK(mkdir(other, 0755) == 0 || access(other, F_OK) == 0);
  file = fopen(launcher, "w");
  CHECK(file != NULL);
  if (file != NULL) fclose(file);

  /* Product A 1.0 contains the package core 2.0 and depends on B 2.0. */
  CHECK(kelDbBeginTransaction(id, "Install") == kKELDBSuccess);
  CHECK(kelDbAddProduct(id, "A", "1.0", family, kZQInstallStatusInstalled) == kKELDBSuccess);
  CHECK(kelDbAddProduct(id, "B", "2.0", family, kZQInstallStatusInstalled) == kKELDBSuccess);
  CHECK(kelDbAddProduct(id, "C", "1.0", family, 4) == kKELDBBadArgument);
  CHECK(kelDbAddProductMetaInfo(id, "A", "1.0", family, kProductMetaInfoInstallLang, "fr_FR", true) ==
        kKELDBSuccess);
  CHECK(kelDbAddProductMetaInfo(id, "A", "1.0", family, kProductMetaInfoInstallLang, "en_US", true) ==
        kKELDBSuccess);
  CHECK(kelDbAddProductMetaInfo(id, "A", "1.0", family, kProductMetaInfoInstallLang, "fr", true) ==
        kKELDBSuccess);
  CHECK(kelDbAddProductMetaInfoC(id, "A", "1.0", family, "Name", "O'Brien", false) == kKELDBSuccess);
  CHECK(kelDbAddProductMetaInfoC(id, "A", "1.0", family, NULL, "x", false) == kKELDBBadArgument);
  CHECK(kelDbAddPackage(id, "A", "1.0", family, "core", "2.0", true) == kKELDBSuccess);
  CHECK(kelDbAddPackageMetaInfo(id, "A", "1.0", family, "core", "2.0", kPackageMetaInfoType, "base", false) ==
        kKELDBSuccess);
  CHECK(kelDbAddPackageMetaInfoC(id, "A", "1.0", family, "core", "2.0", "Size", "1", false) == kKELDBSuccess);
  CHECK(kelDbAddDependentProduct(id, "A", "1.0", family, "B", "2.0", family) == kKELDBSuccess);
  CHECK(kelDbSetProductInstallDir(id, "A", "1.0", family, folder, launcher) == kKELDBSuccess);
  CHECK(kelDbSetProductInstallDir(id, "B", "2.0", family, other, NULL) == kKELDBSuccess);
  CHECK(kelDbSetProductInstallDir(copy, "B", "2.0", family, NULL, NULL) == kKELDBUnknownSession);
  CHECK(kelDbEndTransaction(id, "Install") == kKELDBSuccess);

  status = kZQInstallStatusNotInstalled;
  CHECK(kelDbGetProductInstallStatus(id, "A", "1.0", family, &status) == kKELDBSuccess &&
        status == kZQInstallStatusInstalled);
  status = kZQInstallStatusNotInstalled;
  CHECK(kelDbGetProductInstallStatusDBOnly(id, "B", "2.0", family, &status) == kKELDBSuccess &&
        status == kZQInstallStatusInstalled);
  CHECK(kelDbGetProductInstallStatus(id, "C", "1.0", family, &status) == kKELDBNotFound &&
        status == kZQInstallStatusNotInstalled);
  CHECK(kelDbGetPackageInstallStatus(id, "A", "1.0", family, "core", "2.0", &status) == kKELDBSuccess &&
        status == 1);
  CHECK(kelDbGetPackageInstallStatus(id, "A", "1.0", family, "core", "9.0", &status) == kKELDBSuccess &&
        status == 0);

  CHECK(kelDbGetProductMetaInfo(id, "A", "1.0", family, kProductMetaInfoInstallLang, &value) ==
        kKELDBSuccess);
  CHECK(value != NULL && strcmp(value, "en_US,fr_FR") == 0);
  kept = value; /* must stay valid until the session closes */
  CHECK(kelDbGetProductMetaInfoC(id, "A", "1.0", family, "Name", &value) == kKELDBSuccess);
  CHECK(value != NULL && strcmp(value, "O'Brien") == 0);
  value = NULL;
  CHECK(kelDbGetProductMetaInfoC(id, "A", "1.0", family, "Missing", &value) == kKELDBNotFound);
  CHECK(value != NULL && value[0] == '\0');
  CHECK(kelDbGetPackageMetaInfo(id, "A", "1.0", family, "core", "2.0", kPackageMetaInfoType, &value) ==
        kKELDBSuccess);
  CHECK(value != NULL && strcmp(value, "base") == 0);
  CHECK(kelDbGetPackageMetaInfoC(id, "A", "1.0", family, "core", "2.0", "Size", &value) == kKELDBSuccess);
  CHECK(value != NULL && strcmp(value, "1") == 0);
  CHECK(kelDbGetProductMetaInfo(id, NULL, "1.0", family, 0, &value) == kKELDBBadArgument);

  CHECK(kelDbGetProductInstalledVersions(id, "A", family, "fr", &text) == kKELDBSuccess);
  CHECK(text != NULL && strcmp(text, "1.0") == 0);
  CHECK(kelDbGetProductInstalledVersions(id, "A", family, "de", &text) == kKELDBNotFound);
  CHECK(kelDbGetProductInstalledVersions(id, "A", kZQProcessorFamilyInvalid, NULL, &text) ==
        kKELDBBadArgument);

  CHECK(kelDbGetInstalledPackagesForProduct(id, "A", "1.0", family, &product) == kKELDBSuccess);
  CHECK(product != NULL && product->packageCount == 1 && strcmp(product->productCode, "A") == 0 &&
        strcmp(product->packages[0]->packageName, "core") == 0 &&
        strcmp(product->packages[0]->packageVersion, "2.0") == 0);
  CHECK(kelDbGetAllProducts(id, &list, &count) == kKELDBSuccess);
  CHECK(count != NULL && *count == 2 && strcmp(list[1]->productCode, "B") == 0 &&
        strcmp(list[1]->typeOrStatus, "1") == 0 && list[1]->processorFamily == family);
  CHECK(kelDbGetAllTopLevelProducts(id, &list, &count) == kKELDBSuccess);
  CHECK(count != NULL && *count == 1 && strcmp(list[0]->productCode, "A") == 0);
  CHECK(kelDbGetProductDependentProductList(id, "A", "1.0", family, &list, &count) == kKELDBSuccess);
  CHECK(count != NULL && *count == 1 && strcmp(list[0]->productCode, "B") == 0 &&
        strcmp(list[0]->productVersion, "2.0") == 0);
  CHECK(kelDbGetProductReferenceProductList(id, "B", "2.0", family, &list, &count) == kKELDBSuccess);
  CHECK(count != NULL && *count == 1 && strcmp(list[0]->productCode, "A") == 0);
  CHECK(kelDbGetProductReferenceProductList(id, "A", "1.0", family, &list, &count) == kKELDBNotFound);
  CHECK(kelDbGetPackageDependentProductList(id, "core", "2.0", &block, &count) == kKELDBSuccess);
  CHECK(block != NULL && count != NULL && *count == 1 && strcmp(block[0].productCode, "A") == 0);

  CHECK(kelDbGetProductInstallDir(id, "A", "1.0", family, &text) == kKELDBSuccess);
  CHECK(text != NULL && strcmp(text, folder) == 0);
  text = NULL;
  CHECK(kelDbGetProductInstallDir2(id, "B", "2.0", family, &text) == kKELDBSuccess);
  CHECK(text != NULL && strcmp(text, other) == 0);
  CHECK(kelDbGetProductLaunchPath(id, "A", "1.0", family, &text) == kKELDBSuccess);
  CHECK(text != NULL && strcmp(text, launcher) == 0);
  CHECK(kelDbGetProductLaunchPath(id, "B", "2.0", family, &text) == kKELDBNotFound);
  CHECK(kelDbGetProductInstallDir(id, "A", "1.0", family, NULL) == kKELDBBadArgument);

  CHECK(kelDbDeletePackage(id, "A", "1.0", family, "core", "2.0") == kKELDBSuccess);
  CHECK(kelDbGetInstalledPackagesForProduct(id, "A", "1.0", family, &product) == kKELDBNotFound);
  CHECK(kelDbDeleteDependentProduct(id, "A", "1.0", family, "B", "2.0", family) == kKELDBSuccess);
  CHECK(kelDbGetAllTopLevelProducts(id, &list, &count) == kKELDBSuccess && *count == 2);
  CHECK(kelDbAddDependentProduct(id, "A", "1.0", family, "B", "2.0", family) == kKELDBSuccess);
  CHECK(kelDbAddProduct(id, "C", "1.0", family, kZQInstallStatusNotInstalled) == kKELDBSuccess);
  CHECK(kelDbDeleteProduct(id, "C", "1.0", family) == kKELDBSuccess);
  /* A goes, and B with it: nothing else references B. */
  CHECK(kelDbDeleteTopLevelProduct(id, "A", "1.0", family) == kKELDBSuccess);
  CHECK(kelDbGetAllProducts(id, &list, &count) == kKELDBNotFound);
  CHECK(strcmp(kept, "en_US,fr_FR") == 0);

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
