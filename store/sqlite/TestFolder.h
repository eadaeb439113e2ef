// Test tooling kept for tests outside the store that still name the store's
// old temporary folder: it is the shared TempDir now, with the raw
// connection beside it.
#pragma once

#include "store/sqlite/SqliteTestSupport_test.h"
#include "testsupport/TempDir.h"

namespace store_testing {

using TestFolder = tessaly::testing::TempDir;

}  // namespace store_testing
