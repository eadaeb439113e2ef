/*
 * Builds the SQL texts of the product database from one table list: the CREATE TABLE statements of
 * schema version 2 and the statements that turn a version-1 file into it. Tables() holds the list
 * and CreateStatement() renders one entry; the fresh-file list and BuildUpgradeFromVersion1() both
 * go through it, so an upgraded table gets the same columns and key as a new one. Nothing here
 * runs SQL, and the order within each list matters to whoever executes it. Each list is built
 * once, on first use, and handed out by reference.
 */
#include "installed_products/schema/KELDbSchemaStatements.h"

namespace KELWrapper {
namespace {

struct Column {
  const char* name;
  const char* type;
  bool inVersion1;  // the processor-family columns came with version 2
};

struct Table {
  const char* name;
  std::vector<Column> columns;
  // Rendered in this order into the PRIMARY KEY; each name must be spelled as in columns.
  std::vector<const char*> key;
};

constexpr const char* kV36 = "varchar(36)";

// Version 2, in creation order.
const std::vector<Table>& Tables() {
  // kel_meta must stay last, because kelMetaCreateTableStatement() takes the last statement.
  // Column order matters too: it is the order in which SELECT * returns the values.
  static const std::vector<Table> tables = {
      {"product_installation_info",
       {{"VEXCode", kV36, true},
        {"ProductVersion", kV36, true},
        {"ProcessorFamily", kV36, false},
        {"Status", "INT", true}},
       {"VEXCode", "ProductVersion", "ProcessorFamily"}},
      {"package_installation_info",
       {{"VEXCode", kV36, true},
        {"ProductVersion", kV36, true},
        {"ProcessorFamily", kV36, false},
        {"PackageName", kV36, true},
        {"PackageVersion", kV36, true}},
       {"VEXCode", "ProductVersion", "ProcessorFamily", "PackageName", "PackageVersion"}},
      {"product_installation_meta_info",
       {{"VEXCode", kV36, true},
        {"ProductVersion", kV36, true},
        {"ProcessorFamily", kV36, false},
        {"Key", "TEXT", true},
        {"Value", "TEXT", true}},
       {"VEXCode", "ProductVersion", "ProcessorFamily", "Key"}},
      {"package_installation_meta_info",
       {{"VEXCode", kV36, true},
        {"ProductVersion", kV36, true},
        {"ProcessorFamily", kV36, false},
        {"PackageName", kV36, true},
        {"PackageVersion", kV36, true},
        {"Key", "TEXT", true},
        {"Value", "TEXT", true}},
       {"VEXCode", "ProductVersion", "ProcessorFamily", "PackageName", "PackageVersion", "Key"}},
      {"product_reference_info",
       {{"VEXCode", kV36, true},
        {"ProductVersion", kV36, true},
        {"ProcessorFamily", kV36, false},
        {"ReferencingVEXCode", kV36, true},
        {"ReferencingProductVersion", kV36, true},
        {"ReferencingProcessorFamily", kV36, false},
        {"Type", "varchar", true}},
       {"VEXCode", "ProductVersion", "ProcessorFamily", "ReferencingVEXCode", "ReferencingProductVersion",
        "ReferencingProcessorFamily"}},
      {"Package_reference_info",
       {{"PackageName", kV36, true},
        {"PackageVersion", kV36, true},
        {"VEXCode", kV36, true},
        {"ProductVersion", kV36, true},
        {"ProcessorFamily", kV36, false},
        {"Type", "TEXT", true}},
       {"PackageName", "PackageVersion", "VEXCode", "ProductVersion", "ProcessorFamily"}},
      {"user_action_info",
       {{"VEXCode", kV36, true},
        {"ProductVersion", kV36, true},
        {"ProcessorFamily", kV36, false},
        {"Action", "TEXT", true},
        {"TimeOfAction", "TEXT", true}},
       {"VEXCode", "ProductVersion", "ProcessorFamily", "Action", "TimeOfAction"}},
      {"kel_meta", {{"Key", "TEXT", true}, {"Value", "TEXT", true}}, {"Key"}},
  };
  return tables;
}

// "CREATE TABLE name ( c1 t1, c2 t2, constraint pk PRIMARY KEY ( k1, k2) )"
std::string CreateStatement(const Table& table, const std::string& name) {
  std::string text = "CREATE TABLE " + name + " ( ";
  // Each column leaves a trailing comma, which the constraint after it needs; only the key list
  // has to put its commas between entries.
  for (const Column& column : table.columns) text += std::string(column.name) + " " + column.type + ", ";
  text += "constraint pk PRIMARY KEY ( ";
  for (size_t i = 0; i < table.key.size(); ++i) text += (i > 0 ? ", " : "") + std::string(table.key[i]);
  return text + ") )";
}

std::vector<std::string> BuildUpgradeFromVersion1() {
  std::vector<std::string> statements;
  // The indexes go first: dropping a table in SQLite also drops its indexes, so these statements
  // would fail after the rebuilds. There is no IF EXISTS, so a missing index fails too.
  for (const char* index : {"PackageInstallationInfo", "PackageInstallationMetaInfo",
                            "ProductInstallationInfo", "ProductInstallationMetaInfo"}) {
    statements.push_back(std::string("DROP INDEX ") + index + "_index_all ");
  }
  // The order in which the tables are rebuilt.
  const char* order[] = {"product_installation_info", "product_installation_meta_info",
                         "package_installation_info", "package_installation_meta_info",
                         "product_reference_info",    "Package_reference_info",
                         "user_action_info"};
  // Each rebuilt table takes five statements, and product_reference_info six because it has two
  // processor-family columns: 4 + 6 * 5 + 6 = 40. kel_meta is left out, as it has no column new in
  // version 2.
  for (const char* name : order) {
    for (const Table& table : Tables()) {
      if (std::string(table.name) != name) continue;
      std::string fresh = std::string(name) + "_new";
      // The old table still holds the name and the rows, so the new one is filled under a
      // temporary name and renamed once the old one is dropped.
      statements.push_back(CreateStatement(table, fresh));
      std::string columns;
      for (const Column& column : table.columns) {
        if (!column.inVersion1) continue;
        // For product_installation_info this gives "VEXCode, ProductVersion, Status"; the column
        // left out stays NULL in the copy until the UPDATE below.
        columns += (columns.empty() ? "" : ", ") + std::string(column.name);
      }
      statements.push_back("INSERT INTO " + fresh + " ( " + columns + " ) SELECT " + columns + " FROM " +
                           name);
      // Every row of a version-1 file was a 64-bit install.
      for (const Column& column : table.columns) {
        if (column.inVersion1) continue;
        // SQLite counts NULLs in such a key as distinct, so version-1 rows that agree in all other
        // key columns pass the INSERT and fail only when the last of these updates completes the
        // key.
        statements.push_back("UPDATE " + fresh + " SET " + column.name + " = '64Bit'");
      }
      statements.push_back(std::string("DROP TABLE ") + name);
      statements.push_back("ALTER TABLE " + fresh + " RENAME TO " + name);
    }
  }
  return statements;
}

}  // namespace

const std::vector<std::string>& kelDbCreateTableStatements() {
  static const std::vector<std::string> statements = [] {
    std::vector<std::string> list;
    for (const Table& table : Tables()) list.push_back(CreateStatement(table, table.name));
    return list;
  }();
  return statements;
}

const std::string& kelMetaCreateTableStatement() { return kelDbCreateTableStatements().back(); }

const std::vector<std::string>& kelDbSchemaUpgradeStatements(int fromVersion) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> fromVersion1 = BuildUpgradeFromVersion1();
  // Versions 0 and 2 both get the empty list, so an empty result does not tell an up-to-date file
  // from an unknown version.
  return fromVersion == 1 ? fromVersion1 : none;
}

}  // namespace KELWrapper
