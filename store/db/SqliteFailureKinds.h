// How the store reads an SQLite result code when it decides whether to keep,
// or to delete and rebuild, the database file.
#pragma once

#include <cerrno>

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

// An opening (SQLITE_CANTOPEN) that failed for want of descriptors or
// memory, on an interrupted call, or for want of permission: the file itself
// may be intact, so it is kept and this start fails. `systemErrno` is
// sqlite3_system_errno of the failed opening.
inline bool IsPassingOpenFailure(int code, int systemErrno) {
  if ((code & 0xff) != 14) {  // SQLITE_CANTOPEN
    return false;
  }
  switch (systemErrno) {
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EINTR:
    case EACCES:
      return true;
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
