// How the store reads an SQLite result code when it decides whether to keep,
// or to delete and rebuild, the database file.
#pragma once

namespace store_failures {

// A failure that says nothing about the file's contents: another connection
// holds it (busy, locked), or the process ran short of memory or disk, was
// interrupted, could not write, or hit an I/O error. The file is never
// deleted for such a failure; this start fails and the next one tries again.
inline bool IsPassing(int code) {
  switch (code & 0xff) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
    case 7:   // SQLITE_NOMEM
    case 8:   // SQLITE_READONLY
    case 9:   // SQLITE_INTERRUPT
    case 10:  // SQLITE_IOERR
    case 13:  // SQLITE_FULL
      return code > 0;
    default:
      return false;
  }
}

// The file's contents are damaged or it is no database at all (malformed,
// not a database): no statement on it can work.
inline bool IsDamage(int code) {
  int primary = code & 0xff;
  return code > 0 && (primary == 11 || primary == 26);
}

}  // namespace store_failures
