// The installed-products library's C calls against bare SQLite statements
// prepared once, on the same database file and schema: 10,000 product
// inserts in one named transaction, and 10,000 point queries of a product's
// status. Compare within one run, e.g.
//   bench_keldb --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kelwrapper/kelDb.h"

namespace {

// Also the multiplier for the reported item counts, so it must stay equal to the number of entries
// in codes: 3 iterations report 30,000 items.
constexpr int kRows = 10000;

// A machine root of its own (TESSALY_ROOT_PREFIX) with the library's
// database created in it and every product row written once.
class BenchMachine {
 public:
  // The order matters: mkdtemp replaces the X's in pattern in place, and the prefix has to be in
  // the environment before the session is created. Writing the rows here gives the point queries
  // data even when a filter runs them alone.
  BenchMachine() {
    char pattern[] = "/tmp/tessaly-keldb-bench-XXXXXX";
    root = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    setenv("TESSALY_ROOT_PREFIX", root.c_str(), 1);
    database = root + "/var/lib/Vantrel/tolv/zqkel.db";
    for (int i = 0; i < kRows; ++i) codes.push_back("VEX-" + std::to_string(i));
    kelDbCreateSession(&session, kDBOpenModeReadWrite);
    kelDbBeginTransaction(session, "Bench");
    for (const std::string& code : codes) kelDbAddProduct(session, code.c_str(), "1.0", 1, 1);
    kelDbEndTransaction(session, "Bench");
  }
  // The session is closed before the directory that holds its database is removed.
  ~BenchMachine() {
    kelDbCloseSession(session);
    std::string command = "rm -rf '" + root + "'";
    if (system(command.c_str()) != 0) {
    }
  }

  std::string root;
  std::string database;
  std::vector<std::string> codes;
  const char* session = nullptr;
};

// Built on the first call and kept until the program exits, so all the benchmarks share one
// session and one file. Callers fetch it before their timed loop, which keeps the 10,000 setup
// inserts out of the results.
BenchMachine& Machine() {
  static BenchMachine machine;
  return machine;
}

// A bare connection to the same file with one statement prepared once.
class RawStatement {
 public:
  explicit RawStatement(const char* sql) {
    // Calling Machine() here makes sure the database exists first; without SQLITE_OPEN_CREATE the
    // open would fail on a missing file.
    sqlite3_open_v2(Machine().database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Waits up to 1000 ms for a lock, since the machine's own session stays open on the same file.
    sqlite3_busy_timeout(db, 1000);
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  }
  ~RawStatement() {
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
  void bind(int index, const std::string& text) {
    // SQLITE_STATIC makes SQLite keep the pointer rather than copy the text, so the string must
    // stay alive and unchanged until it is rebound or cleared. Indexes start at 1.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
};

void BM_LibraryInserts(benchmark::State& state) {
  BenchMachine& machine = Machine();
  for (auto _ : state) {
    kelDbBeginTransaction(machine.session, "Bench");
    for (const std::string& code : machine.codes) {
      benchmark::DoNotOptimize(kelDbAddProduct(machine.session, code.c_str(), "1.0", 1, 1));
    }
    kelDbEndTransaction(machine.session, "Bench");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawInserts(benchmark::State& state) {
  BenchMachine& machine = Machine();
  RawStatement insert(
      "INSERT OR REPLACE INTO product_installation_info ( ProcessorFamily, ProductVersion, Status, VEXCode ) "
      "VALUES ( ?, ?, ?, ? )");
  const std::string family = "64Bit";
  const std::string version = "1.0";
  const std::string status = "1";
  for (auto _ : state) {
    // IMMEDIATE takes the write lock at once instead of at the first insert, and the single
    // transaction means one commit for all 10,000 rows.
    sqlite3_exec(insert.db, "BEGIN IMMEDIATE TRANSACTION \"Bench\"", nullptr, nullptr, nullptr);
    for (const std::string& code : machine.codes) {
      insert.bind(1, family);
      insert.bind(2, version);
      insert.bind(3, status);
      insert.bind(4, code);
      benchmark::DoNotOptimize(sqlite3_step(insert.statement));
      // A stepped statement must be reset before it accepts new bindings for the next row.
      sqlite3_reset(insert.statement);
      sqlite3_clear_bindings(insert.statement);
    }
    sqlite3_exec(insert.db, "END TRANSACTION \"Bench\"", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LibraryPointQueries(benchmark::State& state) {
  BenchMachine& machine = Machine();
  for (auto _ : state) {
    for (const std::string& code : machine.codes) {
      ZQInstallStatus status = 0;
      benchmark::DoNotOptimize(
          kelDbGetProductInstallStatusDBOnly(machine.session, code.c_str(), "1.0", 1, &status));
      benchmark::DoNotOptimize(status);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawPointQueries(benchmark::State& state) {
  BenchMachine& machine = Machine();
  RawStatement select(
      "SELECT Status FROM product_installation_info WHERE ProcessorFamily == ? AND ProductVersion == ? AND "
      "VEXCode == ?");
  const std::string family = "64Bit";
  const std::string version = "1.0";
  for (auto _ : state) {
    for (const std::string& code : machine.codes) {
      select.bind(1, family);
      select.bind(2, version);
      select.bind(3, code);
      // Stays 3 when no row matches; otherwise the stored text is converted, so "1" gives 1. The
      // conversion comes before the reset, which invalidates the column's text.
      int status = 3;
      if (sqlite3_step(select.statement) == SQLITE_ROW) {
        status = atoi(reinterpret_cast<const char*>(sqlite3_column_text(select.statement, 0)));
      }
      benchmark::DoNotOptimize(status);
      sqlite3_reset(select.statement);
      sqlite3_clear_bindings(select.statement);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// One iteration covers all 10,000 rows, hence milliseconds: 20 ms per iteration would be 2
// microseconds per row.
BENCHMARK(BM_LibraryInserts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInserts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryPointQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPointQueries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
