// The store's statement wrapper against bare SQLite prepared-statement loops
// on the same kind of file: one-row inserts and single-value queries, the
// latter as a formatted statement, as a statement with bound values over the
// wrapper's statement cache (the path of every store accessor), as a built
// select, and through one accessor of the store. Compare within one run, e.g.
//   bench_sqlite --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "store/db/FileSyncDataManager.h"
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

// The bare loops bind without a copy, as the wrapper does: each value lives
// until its step is done and every place is bound again before the next.

// Binds one row to an insert statement and steps it.
void StepInsert(sqlite3_stmt* statement, int i) {
  std::string key = Key(i);
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, "/Users/someone/Orvane Files", -1, SQLITE_STATIC);
  benchmark::DoNotOptimize(sqlite3_step(statement));
}

// Binds the key of row `i` to a lookup statement and reads its value.
void StepLookup(sqlite3_stmt* statement, int i) {
  std::string key = Key(i);
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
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

// The smallest time of the repetitions: on a shared machine it moves less
// than the median.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// The lookups run once in autocommit mode and once in a held read (see
// HeldRead), and also report their fastest repetition.
void LookupArgs(benchmark::internal::Benchmark* bench) {
  bench->ArgName("held_read")->Arg(0)->Arg(1)->ComputeStatistics("min", Fastest);
}

// With the argument held_read=1 every lookup of a run joins one read
// transaction, so that SQLite's per-transaction file locking and change
// check drop out and what remains is the work per query; with 0 each lookup
// is a transaction of its own, as the store's accessors run.
class HeldRead {
 public:
  HeldRead(SqliteDBWrapper& db, const benchmark::State& state) : mDb(db), mHeld(state.range(0) != 0) {
    if (mHeld) {
      mDb.queryNoReturnVarArgs("BEGIN");
    }
  }
  ~HeldRead() { end(); }
  void end() {
    if (mHeld) {
      mDb.queryNoReturnVarArgs("COMMIT");
      mHeld = false;
    }
  }

 private:
  SqliteDBWrapper& mDb;
  bool mHeld;
};

class RawHeldRead {
 public:
  RawHeldRead(sqlite3* db, const benchmark::State& state) : mDb(db), mHeld(state.range(0) != 0) {
    if (mHeld) {
      sqlite3_exec(mDb, "BEGIN", nullptr, nullptr, nullptr);
    }
  }
  ~RawHeldRead() { end(); }
  void end() {
    if (mHeld) {
      sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
      mHeld = false;
    }
  }

 private:
  sqlite3* mDb;
  bool mHeld;
};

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

// A wrapper open on a filled bench file, in a held read when the run asks
// for one.
class Lookups {
 public:
  explicit Lookups(const benchmark::State& state) {
    Fill(mFile.path());
    mDb.init(mFile.path());
    mHeld.emplace(mDb, state);
  }
  SqliteDBWrapper& db() { return mDb; }

 private:
  BenchFile mFile;
  SqliteDBWrapper mDb;
  std::optional<HeldRead> mHeld;
};

void BM_WrapperSingleValue(benchmark::State& state) {
  Lookups lookups(state);
  SqliteDBWrapper& db = lookups.db();
  int i = 0;
  for (auto _ : state) {
    char* value = nullptr;
    db.queryForSingleVarArgs(&value, "SELECT v FROM t WHERE k = '%q'", Key(i++).c_str());
    benchmark::DoNotOptimize(value);
    std::free(value);
  }
}
BENCHMARK(BM_WrapperSingleValue)->Apply(LookupArgs);

// The bound-value path of the store's accessors: a constant statement text,
// the key bound as a parameter, the statement kept prepared by the wrapper.
void BM_WrapperBoundSingleValue(benchmark::State& state) {
  Lookups lookups(state);
  SqliteDBWrapper& db = lookups.db();
  const std::string query = "SELECT v FROM t WHERE k = ?";
  int i = 0;
  for (auto _ : state) {
    SqliteValueList values;
    db.queryWithValues(query, {Key(i++)}, values);
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_WrapperBoundSingleValue)->Apply(LookupArgs);

// The select built from a column map (its values bound, its text kept
// prepared), as the store's selectOrLog runs it.
void BM_WrapperBuiltSingleValue(benchmark::State& state) {
  Lookups lookups(state);
  SqliteDBWrapper& db = lookups.db();
  int i = 0;
  for (auto _ : state) {
    SqliteValueList values;
    db.getQueryResult("v", {{"k", Key(i++)}}, "t", values, " = ");
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_WrapperBuiltSingleValue)->Apply(LookupArgs);

class NoServices : public StoreServices {
 public:
  bool sendAnalyticsEvent(Analytics::RQXEvent& /*event*/) override { return true; }
};

// One accessor of the store end to end (store lock, guard, built select over
// the statement cache) on filesync.db with kRows folder records.
void BM_StoreAccessorSingleValue(benchmark::State& state) {
  BenchFile file;
  std::string folder = file.path().substr(0, file.path().rfind('/'));
  NoServices services;
  FileSyncDataManager store(services, folder);
  if (!store.initDataManager()) {
    state.SkipWithError("the store did not open");
    return;
  }
  {
    // One transaction for the fill: the accessor commits every record alone.
    FileSyncDataManager::DbHandle db = store.getDBHandle();
    for (int i = 0; i < kRows; ++i) {
      db->executeWithValues("INSERT INTO folders (bucket_id, path) VALUES (?, ?)",
                            {Key(i), "/Users/someone/Orvane Files"});
    }
    db->commit();
  }
  // The store's own lock is recursive: the accessors run inside the held
  // read as they would on this thread.
  FileSyncDataManager::DbHandle handle = store.getDBHandle();
  HeldRead held(*handle.get(), state);
  int i = 0;
  for (auto _ : state) {
    std::string path;
    store.getPathForBucketId(Key(i++), path);
    benchmark::DoNotOptimize(path);
  }
  held.end();
  store.closeDataManager();
  unlink((folder + "/filesync.db").c_str());
}
BENCHMARK(BM_StoreAccessorSingleValue)->Apply(LookupArgs);

void BM_RawSingleValuePreparedPerQuery(benchmark::State& state) {
  BenchFile file;
  Fill(file.path());
  sqlite3* db = nullptr;
  sqlite3_open(file.path().c_str(), &db);
  RawHeldRead held(db, state);
  int i = 0;
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT v FROM t WHERE k = ?", -1, &statement, nullptr);
    StepLookup(statement, i++);
    sqlite3_finalize(statement);
  }
  held.end();
  sqlite3_close(db);
}
BENCHMARK(BM_RawSingleValuePreparedPerQuery)->Apply(LookupArgs);

void BM_RawSingleValuePreparedOnce(benchmark::State& state) {
  BenchFile file;
  Fill(file.path());
  sqlite3* db = nullptr;
  sqlite3_open(file.path().c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT v FROM t WHERE k = ?", -1, &statement, nullptr);
  RawHeldRead held(db, state);
  int i = 0;
  for (auto _ : state) {
    StepLookup(statement, i++);
    sqlite3_reset(statement);
  }
  held.end();
  sqlite3_finalize(statement);
  sqlite3_close(db);
}
BENCHMARK(BM_RawSingleValuePreparedOnce)->Apply(LookupArgs);

}  // namespace

BENCHMARK_MAIN();
