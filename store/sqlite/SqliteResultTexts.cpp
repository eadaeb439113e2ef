/*
 * Turns SQLite result codes into fixed texts, with a bounds-checked array for the messages and a
 * map for the names. The two cover different codes: 6 has a message but no name, while 27 has a
 * name but no message.
 */
#include "store/sqlite/SqliteResultTexts.h"

#include <iterator>

namespace sqlite_texts {
namespace {

// Indexed by the code plus one.
const char* const kMessages[] = {
    "DB entry found empty",
    "",
    "Sqlite Error: SQL error or missing database",
    "Sqlite Error: Internal logic error in SQLite",
    "Sqlite Error: Access permission denied",
    "Sqlite Error: Callback routine requested an abort",
    "Sqlite Error: The database file is locked",
    "Sqlite Error: A table in the database is locked",
    "Sqlite Error: A malloc() failed",
    "Sqlite Error: Attempt to write a readonly database",
    "Sqlite Error: Operation terminated by sqlite3_interrupt()",
    "Sqlite Error: Some kind of disk I/O error occurred",
    "Sqlite Error: The database disk image is malformed",
    "Sqlite Error: Table or record not found",
    "Sqlite Error: Insertion failed because database is full",
    "Sqlite Error: Unable to open the database file",
    "Sqlite Error: Database lock protocol error",
    "Sqlite Error: Database is empty",
    "Sqlite Error: The database schema changed",
    "Sqlite Error: String or BLOB exceeds size limit",
    "Sqlite Error: Abort due to constraint violation",
    "Sqlite Error: Data type mismatch",
    "Sqlite Error: Library used incorrectly",
    "Sqlite Error: Uses OS features not supported on host",
    "Sqlite Error: Authorization denied",
    "Sqlite Error: Auxiliary database format error",
    "Sqlite Error: 2nd parameter to sqlite3_bind out of range",
    "Sqlite Error: File opened that is not a database file",
};

}  // namespace

// The result is never null and points to a string literal, so it stays valid for the whole run and
// must not be freed.
const char* MessageForCode(int code) {
  // The array has 28 entries. Code -1 reads index 0 and code 26 reads index 27, the last one; code
  // 27 would need index 28 and gets the empty text. The position is the mapping, so a text added
  // in the middle would shift all those after it.
  if (code < -1 || code + 1 >= static_cast<int>(std::size(kMessages))) {
    return "";
  }
  return kMessages[code + 1];
}

// Builds a new map on each call, which the caller owns. The no-row code -1 is not in it, and a
// lookup has to cope with absent keys.
std::map<int, std::string> CodeNames() {
  return {
      {0, "SQLITE_OK"},          {1, "SQLITE_ERROR"},     {2, "SQLITE_INTERNAL"}, {3, "SQLITE_PERM"},
      {4, "SQLITE_ABORT"},       {5, "SQLITE_BUSY"},      {7, "SQLITE_NOMEM"},    {8, "SQLITE_READONLY"},
      {9, "SQLITE_INTERRUPT"},   {10, "SQLITE_IOERR"},    {11, "SQLITE_CORRUPT"}, {12, "SQLITE_NOTFOUND"},
      {14, "SQLITE_CANTOPEN"},   {15, "SQLITE_PROTOCOL"}, {17, "SQLITE_SCHEMA"},  {18, "SQLITE_TOOBIG"},
      {19, "SQLITE_CONSTRAINT"}, {20, "SQLITE_MISMATCH"}, {21, "SQLITE_MISUSE"},  {22, "SQLITE_NOLFS"},
      {23, "SQLITE_AUTH"},       {24, "SQLITE_FORMAT"},   {25, "SQLITE_RANGE"},   {26, "SQLITE_NOTADB"},
      {27, "SQLITE_NOTICE"},     {100, "SQLITE_ROW"},     {101, "SQLITE_DONE"},
  };
}

}  // namespace sqlite_texts
