#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "installed_products/session/KELDBCommunicator.h"
#include "installed_products/session/KELTestRoot.h"
#include "installed_products/sql/KELTestSupport.h"

namespace {

using kel_testing::RawDb;
using kel_testing::TestRoot;
using KELWrapper::KELDBCommunicator;
using Rows = std::vector<std::string>;

constexpr ZQProcessorFamily k64 = kZQProcessorFamily64Bit;

class KELDBEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(db.init(kDBOpenModeReadWrite), kKELDBSuccess);
    raw = std::make_unique<RawDb>(root.database());
  }

  Rows rows(const std::string& sql) { return raw->rows(sql); }
  // Every product row as "code@version", in key order.
  Rows products() {
    Rows out;
    Rows values = rows("SELECT VEXCode, ProductVersion FROM product_installation_info ORDER BY 1, 2");
    for (size_t i = 0; i + 1 < values.size(); i += 2) out.push_back(values[i] + "@" + values[i + 1]);
    return out;
  }
  // Every reference row as "referencing->referenced".
  Rows references() {
    Rows out;
    Rows values = rows("SELECT ReferencingVEXCode, VEXCode FROM product_reference_info ORDER BY 1, 2");
    for (size_t i = 0; i + 1 < values.size(); i += 2) out.push_back(values[i] + "->" + values[i + 1]);
    return out;
  }
  std::string productMeta(const char* code, const char* version, const char* key) {
    std::string value = "<none>";
    db.getProductMetaInfo(code, version, k64, key, value);
    return value;
  }
  void addProducts(std::initializer_list<const char*> codes) {
    for (const char* code : codes) ASSERT_EQ(db.addProduct(code, "1.0", k64, 1), kKELDBSuccess);
  }
  void depends(const char* code, const char* dependency) {
    ASSERT_EQ(db.addDependentProduct(code, "1.0", k64, dependency, "1.0", k64), kKELDBSuccess);
  }

  TestRoot root;
  KELDBCommunicator db;
  std::unique_ptr<RawDb> raw;
};

TEST_F(KELDBEditsTest, ProductsAndPackagesAreWrittenOnceAndReplaced) {
  EXPECT_EQ(db.addProduct("P", "1.0", k64, 4), kKELDBBadArgument);
  EXPECT_EQ(db.addProduct("P", "1.0", 3, 1), kKELDBBadArgument);
  EXPECT_EQ(db.addProduct(nullptr, "1.0", k64, 1), kKELDBBadArgument);
  EXPECT_EQ(db.addProduct("P", "1.0", k64, 3), kKELDBSuccess);
  EXPECT_EQ(db.addProduct("P", "1.0", k64, 1), kKELDBSuccess);
  EXPECT_EQ(rows("SELECT * FROM product_installation_info"), (Rows{"P", "1.0", "64Bit", "1"}));

  EXPECT_EQ(db.addPackageInfo("P", "1.0", k64, "core", "2.0", false), kKELDBSuccess);
  EXPECT_EQ(rows("SELECT count(*) FROM Package_reference_info"), Rows{"0"});
  EXPECT_EQ(db.addPackageInfo("P", "1.0", k64, "core", "2.0", true), kKELDBSuccess);
  EXPECT_EQ(rows("SELECT * FROM package_installation_info"), (Rows{"P", "1.0", "64Bit", "core", "2.0"}));
  EXPECT_EQ(rows("SELECT * FROM Package_reference_info"), (Rows{"core", "2.0", "P", "1.0", "64Bit", ""}));
  EXPECT_EQ(db.addPackageInfo("P", "1.0", k64, nullptr, "2.0", true), kKELDBBadArgument);
  EXPECT_EQ(db.addPackageInfo("P", "1.0", 3, "core", "2.0", true), kKELDBBadArgument);

  EXPECT_EQ(db.beginTransction(nullptr), kKELDBBadArgument);
  EXPECT_EQ(db.endTransaction(nullptr), kKELDBBadArgument);
}

TEST_F(KELDBEditsTest, MetaValuesReplaceOrPrependToTheStoredList) {
  const struct {
    const char* value;
    bool append;
    const char* stored;  // afterwards
  } steps[] = {
      {"fr_FR", true, "fr_FR"},        // nothing stored yet: the value alone
      {"en_US", true, "en_US,fr_FR"},  // a new item goes in front
      {"fr", true, "en_US,fr_FR"},     // a substring of the list is already there
      {"", true, "en_US,fr_FR"},       // an empty item is not added
      {"es_ES", false, "es_ES"},       // without the flag the value replaces the list
      {"O'Brien", false, "O'Brien"},   // quotes are stored as they are
      {"", false, ""},
      {"x", true, "x"},  // an empty stored value counts as none
  };
  for (const auto& step : steps) {
    EXPECT_EQ(db.addProductMetaInfo("P", "1.0", k64, kProductMetaInfoInstallLang, step.value, step.append),
              kKELDBSuccess);
    EXPECT_EQ(productMeta("P", "1.0", "InstallLang"), step.stored) << step.value;
    std::string value;
    EXPECT_EQ(db.addPackageMetaInfo("P", "1.0", k64, "core", "1", "List", step.value, step.append),
              kKELDBSuccess);
    EXPECT_EQ(db.getPackageMetaInfo("P", "1.0", k64, "core", "1", "List", value), kKELDBSuccess);
    EXPECT_EQ(value, step.stored) << step.value;
  }
  EXPECT_EQ(rows("SELECT count(*) FROM product_installation_meta_info"), Rows{"1"});

  // A key outside the table is the empty key.
  EXPECT_EQ(db.addProductMetaInfo("P", "1.0", k64, ProductMetaInfoKey{42}, "v", false), kKELDBSuccess);
  EXPECT_EQ(productMeta("P", "1.0", ""), "v");
}

TEST_F(KELDBEditsTest, MetaWritesRefuseMissingTexts) {
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(db.addProductMetaInfo("P", "1.0", k64, static_cast<const char*>(nullptr), "v", false),
              kKELDBBadArgument);
  }
  EXPECT_EQ(rows("SELECT count(*) FROM product_installation_meta_info"), Rows{"0"});
  EXPECT_EQ(db.addProductMetaInfo("P", "1.0", k64, "Key", nullptr, false), kKELDBBadArgument);
  EXPECT_EQ(db.addProductMetaInfo("P", nullptr, k64, "Key", "v", false), kKELDBBadArgument);
  EXPECT_EQ(db.addProductMetaInfo("P", "1.0", -1, "Key", "v", false), kKELDBBadArgument);
  EXPECT_EQ(
      db.addPackageMetaInfo("P", "1.0", k64, "core", "1", static_cast<const char*>(nullptr), "v", false),
      kKELDBBadArgument);
  EXPECT_EQ(db.addPackageMetaInfo("P", "1.0", k64, nullptr, "1", "Key", "v", false), kKELDBBadArgument);
}

// Adding B as a dependent of A stores B with A in the referencing columns.
TEST_F(KELDBEditsTest, ReferencesPointFromTheDependingProductToItsDependency) {
  addProducts({"A", "B"});
  depends("A", "B");
  depends("A", "B");
  EXPECT_EQ(rows("SELECT * FROM product_reference_info"),
            (Rows{"B", "1.0", "64Bit", "A", "1.0", "64Bit", ""}));

  ZQProdRefStruct** list = nullptr;
  int* count = nullptr;
  ASSERT_EQ(db.getProductDependentProductList("A", "1.0", k64, &list, &count), kKELDBSuccess);
  ASSERT_EQ(*count, 1);
  EXPECT_STREQ(list[0]->productCode, "B");
  ASSERT_EQ(db.getProductReferenceProductList("B", "1.0", k64, &list, &count), kKELDBSuccess);
  ASSERT_EQ(*count, 1);
  EXPECT_STREQ(list[0]->productCode, "A");
  ASSERT_EQ(db.getAllTopLevelProductsList(&list, &count), kKELDBSuccess);
  ASSERT_EQ(*count, 1);
  EXPECT_STREQ(list[0]->productCode, "A");

  EXPECT_EQ(db.addDependentProduct("A", "1.0", k64, "B", "1.0", 3), kKELDBBadArgument);
  EXPECT_EQ(db.deleteDependentProduct("A", "1.0", k64, nullptr, "1.0", k64), kKELDBBadArgument);
  EXPECT_EQ(db.deleteDependentProduct("B", "1.0", k64, "A", "1.0", k64), kKELDBSuccess);  // the other way
  EXPECT_EQ(references(), Rows{"A->B"});
  EXPECT_EQ(db.deleteDependentProduct("A", "1.0", k64, "B", "1.0", k64), kKELDBSuccess);
  EXPECT_EQ(references(), Rows{});
}

TEST_F(KELDBEditsTest, DeletingAProductKeepsItsPackagesAndTheReferencesToIt) {
  addProducts({"A", "B", "C"});
  depends("A", "B");
  depends("C", "A");
  ASSERT_EQ(db.addPackageInfo("A", "1.0", k64, "core", "1", true), kKELDBSuccess);
  ASSERT_EQ(db.addProductMetaInfo("A", "1.0", k64, "Name", "a", false), kKELDBSuccess);
  EXPECT_EQ(db.deleteProductInfo("A", "1.0", k64), kKELDBSuccess);
  EXPECT_EQ(products(), (Rows{"B@1.0", "C@1.0"}));
  EXPECT_EQ(rows("SELECT count(*) FROM product_installation_meta_info"), Rows{"0"});
  EXPECT_EQ(references(), Rows{"C->A"});
  EXPECT_EQ(rows("SELECT count(*) FROM package_installation_info"), Rows{"1"});

  ASSERT_EQ(db.addPackageMetaInfo("A", "1.0", k64, "core", "1", "Size", "1", false), kKELDBSuccess);
  EXPECT_EQ(db.deletePackageInfo("A", "1.0", k64, "core", "1"), kKELDBSuccess);
  for (const char* table :
       {"package_installation_info", "package_installation_meta_info", "Package_reference_info"})
    EXPECT_EQ(rows(std::string("SELECT count(*) FROM ") + table), Rows{"0"}) << table;
  EXPECT_EQ(db.deletePackageInfo("A", "1.0", k64, "core", nullptr), kKELDBBadArgument);
  EXPECT_EQ(db.deleteProductInfo("A", nullptr, k64), kKELDBBadArgument);
}

TEST_F(KELDBEditsTest, DeletingATopLevelProductTakesWhatOnlyItUses) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> dependsOn;  // depending, dependency
    Rows productsLeft;
    Rows referencesLeft;
  } cases[] = {
      {"A uses B alone", {{"A", "B"}}, {"C@1.0"}, {}},
      {"C also uses B", {{"A", "B"}, {"C", "B"}}, {"B@1.0", "C@1.0"}, {"C->B"}},
      {"A uses B, which uses C", {{"A", "B"}, {"B", "C"}}, {}, {}},
      {"the cycle A->B->A", {{"A", "B"}, {"B", "A"}}, {"C@1.0"}, {}},
      {"A uses itself", {{"A", "A"}}, {"B@1.0", "C@1.0"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(raw->exec("DELETE FROM product_installation_info; DELETE FROM product_reference_info;"), 0);
    addProducts({"A", "B", "C"});
    for (const auto& pair : c.dependsOn) depends(pair.first, pair.second);
    EXPECT_EQ(db.deleteTopLevelProduct("A", "1.0", k64), kKELDBSuccess);
    EXPECT_EQ(products(), c.productsLeft);
    EXPECT_EQ(references(), c.referencesLeft);
  }
  EXPECT_EQ(db.deleteTopLevelProduct("A", "1.0", 3), kKELDBBadArgument);
  EXPECT_EQ(db.deleteTopLevelProduct(nullptr, "1.0", k64), kKELDBBadArgument);
}

TEST_F(KELDBEditsTest, CascadeFollowsTheLatestInstalledAndTheBaseVersion) {
  ASSERT_EQ(db.addProduct("A", "2.0", k64, 1), kKELDBSuccess);
  ASSERT_EQ(db.addProduct("A", "1.0", k64, 1), kKELDBSuccess);  // A's base version
  ASSERT_EQ(db.addProductMetaInfo("A", "2.0", k64, kProductMetaInfoBaseVersion, "1.0", false), kKELDBSuccess);
  ASSERT_EQ(db.addPackageInfo("A", "2.0", k64, "core", "1", true), kKELDBSuccess);
  ASSERT_EQ(db.addProduct("B", "1.0", k64, 1), kKELDBSuccess);
  ASSERT_EQ(db.addProduct("B", "1.5", k64, 1), kKELDBSuccess);
  ASSERT_EQ(db.addDependentProduct("A", "2.0", k64, "B", "1.0", k64), kKELDBSuccess);
  // B 1.0 names 1.5 as its latest installed version: 1.5 goes, 1.0 stays.
  ASSERT_EQ(db.addProductMetaInfo("B", "1.0", k64, kProductMetaInfoLatestInstalledVersion, "1.5", false),
            kKELDBSuccess);

  EXPECT_EQ(db.deleteTopLevelProduct("A", "2.0", k64), kKELDBSuccess);
  EXPECT_EQ(products(), Rows{"B@1.0"});
  EXPECT_EQ(references(), Rows{});
  EXPECT_EQ(rows("SELECT count(*) FROM package_installation_info"), Rows{"0"});
  EXPECT_EQ(rows("SELECT count(*) FROM Package_reference_info"), Rows{"0"});
}

}  // namespace
