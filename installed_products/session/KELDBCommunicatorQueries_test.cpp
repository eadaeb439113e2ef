#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "installed_products/session/KELDBCommunicator.h"
#include "installed_products/session/KELTestRoot.h"
#include "installed_products/sql/KELTestSupport.h"

namespace {

using kel_testing::RawDb;
using kel_testing::RecordingLogger;
using kel_testing::TestRoot;
using KELWrapper::KELDBCommunicator;

constexpr ZQProcessorFamily k64 = kZQProcessorFamily64Bit;

// A read-write communicator on a fresh database, with a second connection
// for writing fixtures.
class KELDBQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(db.init(kDBOpenModeReadWrite), kKELDBSuccess);
    db.setLogger(&logger);
    raw = std::make_unique<RawDb>(root.database());
  }

  void Exec(const std::string& sql) { ASSERT_EQ(raw->exec(sql), 0) << sql; }
  void Product(const char* code, const char* version, const char* family, const char* status) {
    Exec(std::string("INSERT INTO product_installation_info VALUES ('") + code + "','" + version + "','" +
         family + "','" + status + "')");
  }
  void ProductMeta(const char* code, const char* version, const char* key, const char* value,
                   const char* family = "64Bit") {
    Exec(std::string("INSERT INTO product_installation_meta_info VALUES ('") + code + "','" + version +
         "','" + family + "','" + key + "','" + value + "')");
  }
  void Package(const char* code, const char* version, const char* name, const char* packageVersion,
               const char* family = "64Bit") {
    Exec(std::string("INSERT INTO package_installation_info VALUES ('") + code + "','" + version + "','" +
         family + "','" + name + "','" + packageVersion + "')");
  }

  TestRoot root;
  RecordingLogger logger;
  KELDBCommunicator db;
  std::unique_ptr<RawDb> raw;
};

std::vector<std::string> Codes(ZQProdRefStruct** list, const int* count) {
  std::vector<std::string> codes;
  for (int i = 0; i < *count; ++i)
    codes.push_back(std::string(list[i]->productCode) + "@" + list[i]->productVersion);
  return codes;
}

TEST_F(KELDBQueriesTest, InstallStatusIsReadFromTheStoredText) {
  const struct {
    const char* stored;
    ZQInstallStatus status;
  } cases[] = {{"0", 0}, {"2", 2}, {"7", 3}, {"-1", 3}, {"abc", 0}, {"", 3}, {"1x", 1}};
  int n = 0;
  for (const auto& c : cases) {
    std::string version = std::to_string(++n);
    Product("P", version.c_str(), "64Bit", c.stored);
    ZQInstallStatus status = -5;
    EXPECT_EQ(db.getProductInstallStatus("P", version.c_str(), k64, &status), kKELDBSuccess) << c.stored;
    EXPECT_EQ(status, c.status) << c.stored;
  }
  EXPECT_EQ(db.getProductInstallStatus("P", "1", k64, nullptr), kKELDBSuccess);

  ZQInstallStatus status = 1;
  EXPECT_EQ(db.getProductInstallStatus("P", "1", kZQProcessorFamily32Bit, &status), kKELDBNotFound);
  EXPECT_EQ(status, kZQInstallStatusNotInstalled);
  EXPECT_EQ(db.getProductInstallStatus("Q", "1", k64, nullptr), kKELDBNotFound);
  status = 1;
  EXPECT_EQ(db.getProductInstallStatus(nullptr, "1", k64, &status), kKELDBBadArgument);
  EXPECT_EQ(db.getProductInstallStatus("P", nullptr, k64, &status), kKELDBBadArgument);
  EXPECT_EQ(db.getProductInstallStatus("P", "1", 3, &status), kKELDBBadArgument);
  EXPECT_EQ(status, 1);
}

TEST_F(KELDBQueriesTest, PackageStatusSaysWhetherThePackageIsRecorded) {
  Package("P", "1.0", "core", "2.0");
  ZQInstallStatus status = 7;
  EXPECT_EQ(db.getPackageInstallStatus("P", "1.0", k64, "core", "2.0", &status), kKELDBSuccess);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(db.getPackageInstallStatus("P", "1.0", k64, "core", "3.0", &status), kKELDBSuccess);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(db.getPackageInstallStatus("P", "1.0", k64, "core", "2.0", nullptr), kKELDBBadArgument);
  EXPECT_EQ(db.getPackageInstallStatus("P", "1.0", k64, nullptr, "2.0", &status), kKELDBBadArgument);
  EXPECT_EQ(db.getPackageInstallStatus("P", "1.0", -1, "core", "2.0", &status), kKELDBBadArgument);
}

TEST_F(KELDBQueriesTest, MetaValuesByKeyTextOrTableKey) {
  ProductMeta("P", "1.0", "InstallLang", "en_US");
  ProductMeta("P", "1.0", "Name", "O''Brien");
  Exec("INSERT INTO package_installation_meta_info VALUES ('P','1.0','64Bit','core','2.0','Type','x')");

  std::string value = "unchanged";
  EXPECT_EQ(db.getProductMetaInfo("P", "1.0", k64, kProductMetaInfoName, value), kKELDBSuccess);
  EXPECT_EQ(value, "O'Brien");
  EXPECT_EQ(db.getProductMetaInfo("P", "1.0", k64, "InstallLang", value), kKELDBSuccess);
  EXPECT_EQ(value, "en_US");
  // A key outside the table is the empty key, which is not recorded.
  value = "unchanged";
  EXPECT_EQ(db.getProductMetaInfo("P", "1.0", k64, ProductMetaInfoKey{10}, value), kKELDBNotFound);
  EXPECT_EQ(value, "unchanged");
  // A null key text puts no condition on the key.
  EXPECT_EQ(db.getProductMetaInfo("P", "1.0", k64, static_cast<const char*>(nullptr), value), kKELDBSuccess);
  EXPECT_TRUE(value == "en_US" || value == "O'Brien") << value;
  EXPECT_EQ(db.getProductMetaInfo(nullptr, "1.0", k64, "Name", value), kKELDBBadArgument);
  EXPECT_EQ(db.getProductMetaInfo("P", "1.0", 3, "Name", value), kKELDBBadArgument);

  EXPECT_EQ(db.getPackageMetaInfo("P", "1.0", k64, "core", "2.0", kPackageMetaInfoType, value),
            kKELDBSuccess);
  EXPECT_EQ(value, "x");
  EXPECT_EQ(db.getPackageMetaInfo("P", "1.0", k64, "core", "2.0", "Size", value), kKELDBNotFound);
  EXPECT_EQ(db.getPackageMetaInfo("P", nullptr, k64, "core", "2.0", "Type", value), kKELDBBadArgument);
}

TEST_F(KELDBQueriesTest, InstalledVersionsAreFilteredByLanguageAsASubstring) {
  Product("P", "1.0", "64Bit", "1");
  Product("P", "2.0", "64Bit", "1");
  Product("P", "3.0", "32Bit", "1");
  ProductMeta("P", "1.0", "InstallLang", "en_US,de_DE");
  ProductMeta("P", "2.0", "InstallLang", "fr_FR");
  const struct {
    const char* language;
    const char* versions;
  } cases[] = {{"de", "1.0"}, {nullptr, "1.0,2.0"}, {"", "1.0,2.0"}, {"it", ""}, {"_", "1.0,2.0"}};
  for (const auto& c : cases) {
    std::string versions;
    EXPECT_EQ(db.getProductInstalledVersions("P", k64, c.language, versions), kKELDBSuccess);
    EXPECT_EQ(versions, c.versions) << (c.language != nullptr ? c.language : "(null)");
  }
  std::string versions;
  EXPECT_EQ(db.getProductInstalledVersions("Q", k64, nullptr, versions), kKELDBNotFound);
  EXPECT_EQ(db.getProductInstalledVersions(nullptr, k64, nullptr, versions), kKELDBBadArgument);
  EXPECT_EQ(db.getProductInstalledVersions("P", 3, nullptr, versions), kKELDBBadArgument);
}

TEST_F(KELDBQueriesTest, ProductListsAndTopLevelProducts) {
  ZQProdRefStruct** list = nullptr;
  int* count = nullptr;
  EXPECT_EQ(db.getAllProductsList(&list, &count), kKELDBNotFound);
  EXPECT_EQ(db.getAllTopLevelProductsList(&list, &count), kKELDBNotFound);
  EXPECT_EQ(list, nullptr);

  Product("A", "1.0", "64Bit", "1");
  Product("B", "2.0", "Arm64Bit", "2");
  Product("Odd", "1.0", "128Bit", "1");
  // A references B.
  Exec("INSERT INTO product_reference_info VALUES ('B','2.0','Arm64Bit','A','1.0','64Bit','dep')");

  ASSERT_EQ(db.getAllProductsList(&list, &count), kKELDBSuccess);
  ASSERT_EQ(*count, 3);
  EXPECT_EQ(Codes(list, count), (std::vector<std::string>{"A@1.0", "B@2.0", "Odd@1.0"}));
  EXPECT_EQ(list[1]->processorFamily, kZQProcessorFamilyArm64Bit);
  EXPECT_STREQ(list[1]->typeOrStatus, "2");
  EXPECT_EQ(list[2]->processorFamily, kZQProcessorFamilyInvalid);

  // B is referenced; a family that is none of the three names is never
  // top-level.
  ASSERT_EQ(db.getAllTopLevelProductsList(&list, &count), kKELDBSuccess);
  EXPECT_EQ(Codes(list, count), std::vector<std::string>{"A@1.0"});
  EXPECT_STREQ(list[0]->typeOrStatus, "1");

  ASSERT_EQ(db.getProductDependentProductList("A", "1.0", k64, &list, &count), kKELDBSuccess);
  EXPECT_EQ(Codes(list, count), std::vector<std::string>{"B@2.0"});
  EXPECT_EQ(list[0]->processorFamily, kZQProcessorFamilyArm64Bit);
  EXPECT_STREQ(list[0]->typeOrStatus, "dep");
  ASSERT_EQ(db.getProductReferenceProductList("B", "2.0", kZQProcessorFamilyArm64Bit, &list, &count),
            kKELDBSuccess);
  EXPECT_EQ(Codes(list, count), std::vector<std::string>{"A@1.0"});
  EXPECT_EQ(list[0]->processorFamily, k64);
  EXPECT_EQ(db.getProductReferenceProductList("A", "1.0", k64, &list, &count), kKELDBNotFound);

  EXPECT_EQ(db.getAllProductsList(nullptr, &count), kKELDBBadArgument);
  EXPECT_EQ(db.getAllTopLevelProductsList(&list, nullptr), kKELDBBadArgument);
  EXPECT_EQ(db.getProductDependentProductList("A", "1.0", 3, &list, &count), kKELDBBadArgument);
  EXPECT_EQ(db.getProductReferenceProductList(nullptr, "1.0", k64, &list, &count), kKELDBBadArgument);
}

TEST_F(KELDBQueriesTest, PackagesOfAProductAndProductsOfAPackage) {
  Package("P", "1.0", "core", "2.0");
  Package("P", "1.0", "extra", "1.1");
  Package("P", "1.0", "arm", "1.0", "Arm64Bit");
  ZQProdStruct* product = nullptr;
  ASSERT_EQ(db.getInstalledPackagesForProduct("P", "1.0", k64, &product), kKELDBSuccess);
  EXPECT_STREQ(product->productCode, "P");
  EXPECT_EQ(product->processorFamily, k64);
  ASSERT_EQ(product->packageCount, 2);
  EXPECT_STREQ(product->packages[0]->packageName, "core");
  EXPECT_STREQ(product->packages[1]->packageVersion, "1.1");
  // An invalid family lists the packages of every family and is kept.
  ASSERT_EQ(db.getInstalledPackagesForProduct("P", "1.0", 5, &product), kKELDBSuccess);
  EXPECT_EQ(product->packageCount, 3);
  EXPECT_EQ(product->processorFamily, 5);
  product = nullptr;
  EXPECT_EQ(db.getInstalledPackagesForProduct("P", "9", k64, &product), kKELDBNotFound);
  EXPECT_EQ(db.getInstalledPackagesForProduct(nullptr, "1.0", k64, &product), kKELDBBadArgument);
  EXPECT_EQ(product, nullptr);

  for (const char* code : {"A", "B", "C"}) {
    Exec(std::string("INSERT INTO Package_reference_info VALUES ('shared','1','") + code +
         "','1.0','32Bit','')");
  }
  ZQProdRefStruct* block = nullptr;
  int* count = nullptr;
  ASSERT_EQ(db.getPackageDependentProductList("shared", "1", &block, &count), kKELDBSuccess);
  ASSERT_EQ(*count, 3);
  // One block of consecutive records.
  EXPECT_STREQ(block[0].productCode, "A");
  EXPECT_STREQ(block[2].productCode, "C");
  EXPECT_EQ(block[2].processorFamily, kZQProcessorFamily32Bit);
  EXPECT_EQ(db.getPackageDependentProductList("shared", "2", &block, &count), kKELDBNotFound);
  EXPECT_EQ(db.getPackageDependentProductList(nullptr, "1", &block, &count), kKELDBBadArgument);
}

TEST_F(KELDBQueriesTest, ProductsDocumentListsProductsWithTheirPackages) {
  char* document = nullptr;
  ASSERT_EQ(db.getProductInfo(nullptr, nullptr, &document), kKELDBSuccess);
  EXPECT_NE(std::string(document).find("<ProductsInfo/>"), std::string::npos) << document;

  ProductMeta("B", "1.0", "Name", "Bee & co");
  ProductMeta("B", "1.0", "not a name", "skipped");
  ProductMeta("B", "1.0", "Name", "Bee 32", "32Bit");
  ProductMeta("Meta", "1.0", "Name", "no packages");
  Package("B", "1.0", "zeta", "1");
  Package("B", "1.0", "alpha", "2");
  Package("B", "1.0", "alpha", "2", "32Bit");
  Package("A", "2.0", "core", "1");
  Exec("INSERT INTO package_installation_meta_info VALUES ('B','1.0','64Bit','alpha','2','Size','10')");
  Exec("INSERT INTO package_installation_meta_info VALUES ('B','1.0','64Bit','ghost','2','Size','0')");

  ASSERT_EQ(db.getProductInfo(nullptr, "1.0", &document), kKELDBSuccess);
  std::string all = document;
  auto at = [&all](const char* text) { return all.find(text); };
  EXPECT_LT(at("<VEXCode>A</VEXCode>"), at("<VEXCode>B</VEXCode>")) << all;
  EXPECT_NE(at("<Name>Bee &amp; co</Name>"), std::string::npos) << all;
  EXPECT_NE(at("<Name>Bee 32</Name>"), std::string::npos) << all;
  EXPECT_EQ(at("skipped"), std::string::npos) << all;
  EXPECT_EQ(at("no packages"), std::string::npos) << all;
  EXPECT_EQ(at("ghost"), std::string::npos) << all;
  EXPECT_LT(at("<PackageName>alpha</PackageName>"), at("<PackageName>zeta</PackageName>")) << all;
  EXPECT_LT(at("<PackageName>alpha</PackageName>"), at("<Size>10</Size>")) << all;
  // The same package of two families is one entry.
  EXPECT_EQ(all.find("<PackageName>alpha</PackageName>", at("<PackageName>alpha</PackageName>") + 1),
            std::string::npos);

  ASSERT_EQ(db.getProductInfo("B", "1.0", &document), kKELDBSuccess);
  EXPECT_EQ(std::string(document).find("<VEXCode>A</VEXCode>"), std::string::npos) << document;
  EXPECT_NE(std::string(document).find("<VEXCode>B</VEXCode>"), std::string::npos) << document;
  EXPECT_EQ(db.getProductInfo("B", "1.0", nullptr), kKELDBBadArgument);
}

TEST_F(KELDBQueriesTest, AFailedStatementGivesItsStatusAndOneLogLine) {
  Exec("DROP TABLE product_reference_info");
  Exec("DROP TABLE product_installation_info");
  ZQProdRefStruct** list = nullptr;
  int* count = nullptr;
  logger.lines.clear();
  EXPECT_EQ(db.getAllProductsList(&list, &count), kKELDBDatabaseError);
  EXPECT_TRUE(logger.has("error", "Error in getting installed product list. Error Code: 12"));
  EXPECT_EQ(db.getProductDependentProductList("A", "1", k64, &list, &count), kKELDBDatabaseError);
  EXPECT_TRUE(logger.has(
      "error",
      "Error in getting product dependent product list for product='A' and version='1'. Error Code: 12"));
  ZQInstallStatus status = 1;
  EXPECT_EQ(db.getProductInstallStatus("A", "1", k64, &status), kKELDBDatabaseError);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(count, nullptr);
}

}  // namespace
