#pragma once
// The floor the database updates are measured against: the same quotes kept
// in SQLite, one row per symbol and date, the fields as the text file has them.

#include <string>

namespace sqlitefloor {

// Creates `dbPath` anew holding every line of `quoteFile`. Set-up, not timed:
// written without syncs.
bool create(const std::string& dbPath, const std::string& quoteFile);

// Reads `quoteFile` and inserts or replaces each of its lines in one
// transaction, with synchronous=FULL and the rollback journal, as an update
// must survive a crash. False on any error.
bool update(const std::string& dbPath, const std::string& quoteFile);

// The number of rows, or -1 when it cannot be read.
long long rowCount(const std::string& dbPath);

} // namespace sqlitefloor
