// How the store reads an SQLite result code when it decides whether to keep,
// or to delete and rebuild, the database file.
#pragma once

namespace store_failures {

// Another connection holds the file right now (busy, locked): the file itself
// is sound and is never deleted for such a failure.
inline bool IsPassing(int code) {
  int primary = code & 0xff;
  return code > 0 && (primary == 5 || primary == 6);
}

// The file's contents are damaged or it is no database at all (malformed,
// not a database): no statement on it can work.
inline bool IsDamage(int code) {
  int primary = code & 0xff;
  return code > 0 && (primary == 11 || primary == 26);
}

}  // namespace store_failures
