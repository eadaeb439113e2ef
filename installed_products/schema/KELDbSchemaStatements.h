// The statement texts of the product database's schema: the CREATE TABLE
// texts of schema version 2 and the statements that upgrade a version-1 file.
#pragma once

#include <string>
#include <vector>

namespace KELWrapper {

inline constexpr int kKELDbSchemaVersion = 2;
inline constexpr int kKELDbSchemaCompatibilityVersion = 1;

// The eight CREATE TABLE statements of version 2, product_installation_info
// first and kel_meta last.
const std::vector<std::string>& kelDbCreateTableStatements();
// The CREATE TABLE statement of kel_meta.
const std::string& kelMetaCreateTableStatement();

// The upgrade statements indexed by the stored schema version: only version
// 1 has a list (40 statements); every other version has none.
const std::vector<std::string>& kelDbSchemaUpgradeStatements(int fromVersion);

}  // namespace KELWrapper
