// The fixed texts that the statement wrapper reports for SQLite result codes.
#pragma once

#include <map>
#include <string>

namespace sqlite_texts {

// The code the wrapper stores when a query produced no row.
inline constexpr int kNoRowCode = -1;

// The name reported for kNoRowCode.
inline constexpr const char* kNoRowName = "DB_EMPTY";

// The message of a result code: "DB entry found empty" for -1, the empty text
// for 0, a "Sqlite Error: ..." text for the primary codes 1 to 26, and the
// empty text for every other code (extended codes included).
const char* MessageForCode(int code);

// SQLite's names of its primary result codes, keyed by code. 6, 13 and 16 are
// absent from the table, so their name is the empty text.
std::map<int, std::string> CodeNames();

}  // namespace sqlite_texts
