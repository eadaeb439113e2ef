// The store's statement wrapper against bare SQLite prepared-statement loops
// on the same kind of file: one-row inserts and single-value queries.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "store/sqlite/SqliteDBWrapper.h"

namespace {

constexpr int kRows = 10000;
constexpr int kCommitEvery = 1000;

// A fresh database file with the table t (k, v) in a temporary folder,
// removed when the object goes away.
class BenchFile {
 public:
  BenchFile() {
    char pattern[] = "/tmp/tessaly-sqlite-bench-XXXXXX";
    mFolder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    mPath = mFolder + "/bench.db";
    sqlite3* db = nullptr;
    sqlite3_open(mPath.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE t (k TEXT, v TEXT, PRIMARY KEY (k))", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ~BenchFile() {
    unlink(mPath.c_str());
    rmdir(mFolder.c_str());
  }
  const std::string& path() const { return mPath; }

 private:
  std::string mFolder;
  std::string mPath;
};

std::string Key(int i) { return "bucket-" + std::to_string(i % kRows); }

// Binds one row to an insert statement and steps it.
void StepInsert(sqlite3_stmt* statement, int i) {
  std::string key = Key(i);
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 2, "/Users/someone/Orvane Files", -1, SQLITE_TRANSIENT);
  benchmark::DoNotOptimize(sqlite3_step(statement));
}

// Binds the key of row `i` to a lookup statement and reads its value.
void StepLookup(sqlite3_stmt* statement, int i) {
  std::string key = Key(i);
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::string value;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  benchmark::DoNotOptimize(value);
}

void Fill(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t (k, v) VALUES (?, ?)", -1, &statement, nullptr);
  for (int i = 0; i < kRows; ++i) {
    StepInsert(statement, i);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void BM_WrapperInsert(benchmark::State& state) {
  BenchFile file;
  SqliteDBWrapper db;
  db.init(file.path());
  int i = 0;
  for (auto _ : state) {
    // The first write opens the transaction; later ones join it until commit.
    bool ok =
        db.insertOrReplaceQuery(SqliteColumnMap{{"k", Key(i)}, {"v", "/Users/someone/Orvane Files"}}, "t");
    benchmark::DoNotOptimize(ok);
    if (++i % kCommitEvery == 0) {
      db.commit();
    }
  }
  db.commit();
}
BENCHMARK(BM_WrapperInsert);

// Bare loop doing the same work per row: prepare, bind, step, finalize.
void BM_RawInsertPreparedPerRow(benchmark::State& state) {
  BenchFile file;
  sqlite3* db = nullptr;
  sqlite3_open(file.path().c_str(), &db);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  int i = 0;
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t (`k`, `v`) VALUES (?, ?)", -1, &statement, nullptr);
    StepInsert(statement, i);
    sqlite3_finalize(statement);
    if (++i % kCommitEvery == 0) {
      sqlite3_exec(db, "COMMIT; BEGIN", nullptr, nullptr, nullptr);
    }
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
BENCHMARK(BM_RawInsertPreparedPerRow);

// Bare loop with one statement prepared once and reset for every row.
void BM_RawInsertPreparedOnce(benchmark::State& state) {
  BenchFile file;
  sqlite3* db = nullptr;
  sqlite3_open(file.path().c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t (`k`, `v`) VALUES (?, ?)", -1, &statement, nullptr);
  int i = 0;
  for (auto _ : state) {
    StepInsert(statement, i);
    sqlite3_reset(statement);
    if (++i % kCommitEvery == 0) {
      sqlite3_exec(db, "COMMIT; BEGIN", nullptr, nullptr, nullptr);
    }
  }
  sqlite3_finalize(statement);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
BENCHMARK(BM_RawInsertPreparedOnce);

void BM_WrapperSingleValue(benchmark::State& state) {
  BenchFile file;
  Fill(file.path());
  SqliteDBWrapper db;
  db.init(file.path());
  int i = 0;
  for (auto _ : state) {
    char* value = nullptr;
    db.queryForSingleVarArgs(&value, "SELECT v FROM t WHERE k = '%q'", Key(i++).c_str());
    benchmark::DoNotOptimize(value);
    std::free(value);
  }
}
BENCHMARK(BM_WrapperSingleValue);

void BM_RawSingleValuePreparedPerQuery(benchmark::State& state) {
  BenchFile file;
  Fill(file.path());
  sqlite3* db = nullptr;
  sqlite3_open(file.path().c_str(), &db);
  int i = 0;
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT v FROM t WHERE k = ?", -1, &statement, nullptr);
    StepLookup(statement, i++);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
}
BENCHMARK(BM_RawSingleValuePreparedPerQuery);

void BM_RawSingleValuePreparedOnce(benchmark::State& state) {
  BenchFile file;
  Fill(file.path());
  sqlite3* db = nullptr;
  sqlite3_open(file.path().c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT v FROM t WHERE k = ?", -1, &statement, nullptr);
  int i = 0;
  for (auto _ : state) {
    StepLookup(statement, i++);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}
BENCHMARK(BM_RawSingleValuePreparedOnce);

}  // namespace

BENCHMARK_MAIN();
