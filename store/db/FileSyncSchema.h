// The statements that create filesync.db at the current schema version and
// that upgrade an older file one version at a time.
#pragma once

#include <string>
#include <vector>

namespace filesync_schema {

// The version that a new file gets and that the upgrade steps end at.
inline constexpr int kCurrentVersion = 6;

// Reads the stored schema version (one value, the text of a whole number).
inline constexpr const char* kVersionQuery = "SELECT value FROM global_data WHERE key = 'schema_version'";

// The statements that create a new database, in the order they run.
std::vector<std::string> CreateStatements();

// kCurrentVersion statement lists; entry k-1 brings a database from version
// k-1 to version k (entry 0 only reads the stored version).
std::vector<std::vector<std::string>> UpgradeSteps();

}  // namespace filesync_schema
