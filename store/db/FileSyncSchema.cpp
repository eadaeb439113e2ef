#include "store/db/FileSyncSchema.h"

namespace filesync_schema {

// These texts are what stored files hold in their schema: never reword them.
std::vector<std::string> CreateStatements() {
  return {
      "CREATE TABLE user_bucket_mapping (cloud_id TEXT, user_id TEXT, bucket_id TEXT, cloud_name TEXT, "
      "sync_status TEXT DEFAULT 'off', favorite TEXT DEFAULT 'yes', PRIMARY KEY(cloud_id, user_id))",
      // A tab, not a blank, stands before PRIMARY KEY.
      "CREATE TABLE users (user_id TEXT\tPRIMARY KEY, user_email TEXT, user_account_type TEXT)",
      "CREATE TABLE custom_folder_locations (cloud_id TEXT, user_id TEXT, path TEXT, "
      "PRIMARY KEY (cloud_id, user_id))",
      "CREATE TABLE global_data (key varchar2(255), value TEXT, PRIMARY KEY (key))",
      "INSERT INTO global_data (key, value) VALUES ('schema_version', 6)",
      "INSERT INTO global_data (key,value) VALUES ('active_userID', '')",
      "CREATE TABLE folders (bucket_id TEXT, path TEXT, PRIMARY KEY (bucket_id))",
  };
}

std::vector<std::vector<std::string>> UpgradeSteps() {
  return {
      // Version 1.
      {kVersionQuery},
      // Version 2.
      {
          "UPDATE global_data SET value='2' where key='schema_version'",
          "INSERT INTO global_data (key, value) VALUES ('active_userID', '')",
      },
      // Version 3.
      {
          "ALTER TABLE folders ADD COLUMN favorite TEXT DEFAULT 'yes'",
          "UPDATE global_data SET value='3' where key='schema_version'",
      },
      // Version 4: the folders table, one row per cloud and user, is split
      // into a bucket table and a bucket-path table. The path table carries
      // no uniqueness rule on path: two users' records may share a folder
      // path, and such a file must still upgrade (version 5 drops the rule in
      // any case, so the final schema is the same).
      {
          "ALTER TABLE folders ADD COLUMN bucket_id TEXT",
          "UPDATE folders SET bucket_id = user_id ||  '_' ||  cloud_id",
          "CREATE TABLE bucket_path_mapping (bucket_id TEXT, path TEXT, PRIMARY KEY (bucket_id))",
          "INSERT INTO bucket_path_mapping ('bucket_id', 'path') SELECT bucket_id, path FROM folders",
          "ALTER TABLE folders RENAME TO folders_Old",
          "CREATE TABLE folders (cloud_id TEXT, user_id TEXT, bucket_id TEXT, cloud_name TEXT, "
          "sync_status TEXT DEFAULT 'off', favorite TEXT DEFAULT 'yes', PRIMARY KEY(cloud_id, user_id))",
          "INSERT INTO folders ('cloud_id', 'user_id', 'bucket_id', 'cloud_name', 'sync_status', 'favorite') "
          "SELECT cloud_id, user_id, bucket_id, cloud_name, sync_status, favorite FROM folders_Old",
          "DROP TABLE folders_Old",
          "UPDATE global_data SET value='4' where key='schema_version'",
      },
      // Version 5: the uniqueness of paths is dropped.
      {
          "ALTER TABLE bucket_path_mapping RENAME TO bucket_path_mapping_Old",
          "CREATE TABLE bucket_path_mapping (bucket_id TEXT, path TEXT, PRIMARY KEY (bucket_id))",
          "INSERT INTO bucket_path_mapping ('bucket_id', 'path') SELECT bucket_id, path FROM "
          "bucket_path_mapping_Old",
          "DROP TABLE bucket_path_mapping_Old",
          "UPDATE global_data SET value='5' where key='schema_version'",
      },
      // Version 6: the tables get their present names.
      {
          "ALTER TABLE folders RENAME TO user_bucket_mapping",
          "ALTER TABLE bucket_path_mapping RENAME TO folders",
          "UPDATE global_data SET value='6' where key='schema_version'",
      },
  };
}

}  // namespace filesync_schema
