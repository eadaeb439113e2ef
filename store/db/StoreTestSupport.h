// Test tooling for the store manager: a recording stand-in for the panel's
// services, a recording host log callback, and builders of database files of
// every schema version the store has known.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "applet/runtime/AppletLog.h"
#include "store/db/StoreServices.h"
#include "store/sqlite/SqliteTestSupport_test.h"
#include "testsupport/TempDir.h"

namespace store_testing {

// Records every analytics event the store sends, as its code and attributes.
class RecordingServices : public StoreServices {
 public:
  struct Event {
    std::string code;
    Analytics::AttributeList attributes;
  };

  bool sendAnalyticsEvent(Analytics::RQXEvent& event) override {
    std::lock_guard<std::mutex> hold(mMutex);
    mEvents.push_back({event.eventCode, event.eventAttributes});
    return true;
  }

  std::vector<Event> events() {
    std::lock_guard<std::mutex> hold(mMutex);
    return mEvents;
  }

  // Ingest events as "type/subtype/value".
  bool sendFileSyncIngestEvent(const std::string& type, const std::string& subtype,
                               const std::string& value) override {
    std::lock_guard<std::mutex> hold(mMutex);
    mIngestEvents.push_back(type + "/" + subtype + "/" + value);
    return true;
  }
  std::vector<std::string> ingestEvents() {
    std::lock_guard<std::mutex> hold(mMutex);
    return mIngestEvents;
  }

 private:
  std::mutex mMutex;
  std::vector<Event> mEvents;
  std::vector<std::string> mIngestEvents;
};

// Installs a host log callback that formats and keeps every line while the
// object lives.
class RecordingLog {
 public:
  RecordingLog() {
    Lines().clear();
    AppletLog::SetLogFunction(&Record);
  }
  ~RecordingLog() { AppletLog::SetLogFunction(nullptr); }

  // True when a line with this level contains `text`.
  bool contains(int level, const std::string& text) {
    std::lock_guard<std::mutex> hold(Mutex());
    for (const auto& [lineLevel, line] : Lines()) {
      if (lineLevel == level && line.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

 private:
  static std::vector<std::pair<int, std::string>>& Lines() {
    static std::vector<std::pair<int, std::string>> lines;
    return lines;
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static void Record(int32_t level, const char*, const char* component, const char*, const char*,
                     const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard<std::mutex> hold(Mutex());
    Lines().emplace_back(level, std::string(component) + ": " + buffer);
  }
};

// A temporary home holding the folder "Vantrel/Yarrow" of filesync.db.
class YarrowFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    yarrow = home.path() + "/Vantrel/Yarrow";
    std::filesystem::create_directories(yarrow);
    dbPath = yarrow + "/filesync.db";
  }

  tessaly::testing::TempDir home;
  std::string yarrow;
  std::string dbPath;
};

// Writes `bytes` as the whole content of `path`.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds, with a plain connection, a database as the store wrote it at
// `version` (1 to 5), holding two clouds of two users whose folders share one
// path, one user record and one custom folder location.
inline bool WriteOldVersionFixture(const std::string& path, int version) {
  RawDb db(path);
  std::string sql =
      "CREATE TABLE users (user_id TEXT\tPRIMARY KEY, user_email TEXT, user_account_type TEXT);"
      "CREATE TABLE custom_folder_locations (cloud_id TEXT, user_id TEXT, path TEXT, "
      "PRIMARY KEY (cloud_id, user_id));"
      "CREATE TABLE global_data (key varchar2(255), value TEXT, PRIMARY KEY (key));"
      "INSERT INTO users VALUES ('u1', 'one@example.com', 'paid');"
      "INSERT INTO custom_folder_locations VALUES ('c2', 'auth1', '/Users/one/Custom');";
  sql += "INSERT INTO global_data VALUES ('schema_version', '" + std::to_string(version) + "');";
  if (version >= 2) {
    sql += "INSERT INTO global_data VALUES ('active_userID', 'u1');";
  }
  if (version <= 3) {
    sql +=
        "CREATE TABLE folders (cloud_id TEXT, user_id TEXT, path TEXT, cloud_name TEXT, "
        "sync_status TEXT DEFAULT 'off', PRIMARY KEY(cloud_id, user_id));"
        "INSERT INTO folders VALUES ('c1', 'u1', '/Users/shared/Orvane Files', 'Public', 'on');"
        "INSERT INTO folders VALUES ('c2', 'u2', '/Users/shared/Orvane Files', 'Team''s 100%', 'paused');";
    if (version == 3) {
      sql +=
          "ALTER TABLE folders ADD COLUMN favorite TEXT DEFAULT 'yes';"
          "UPDATE folders SET favorite = 'no' WHERE cloud_id = 'c2';";
    }
  } else {
    sql +=
        "CREATE TABLE folders (cloud_id TEXT, user_id TEXT, bucket_id TEXT, cloud_name TEXT, "
        "sync_status TEXT DEFAULT 'off', favorite TEXT DEFAULT 'yes', PRIMARY KEY(cloud_id, user_id));"
        "INSERT INTO folders VALUES ('c1', 'u1', 'u1_c1', 'Public', 'on', 'yes');"
        "INSERT INTO folders VALUES ('c2', 'u2', 'u2_c2', 'Team''s 100%', 'paused', 'no');";
    sql += version == 4
               ? "CREATE TABLE bucket_path_mapping (bucket_id TEXT, path TEXT, PRIMARY KEY (bucket_id), "
                 "UNIQUE(path));"
                 "INSERT INTO bucket_path_mapping VALUES ('u1_c1', '/Users/one/Orvane Files');"
                 "INSERT INTO bucket_path_mapping VALUES ('u2_c2', '/Users/two/Orvane Files');"
               : "CREATE TABLE bucket_path_mapping (bucket_id TEXT, path TEXT, PRIMARY KEY (bucket_id));"
                 "INSERT INTO bucket_path_mapping VALUES ('u1_c1', '/Users/shared/Orvane Files');"
                 "INSERT INTO bucket_path_mapping VALUES ('u2_c2', '/Users/shared/Orvane Files');";
  }
  return db.exec(sql);
}

}  // namespace store_testing
