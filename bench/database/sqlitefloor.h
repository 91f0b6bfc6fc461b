#pragma once
// The floor the database updates are measured against: the same quotes kept
// in SQLite, one row per symbol and date, the fields as the text file has them.

#include <map>
#include <string>
#include <vector>

namespace sqlitefloor {

// Whether a write waits until its bytes are on disk.
enum class Sync { Off, Full };

// Creates `dbPath` anew holding every line of `quoteFile`: without syncs as
// set-up for the other benchmarks, with them as the floor of a creation.
bool create(const std::string& dbPath, const std::string& quoteFile, Sync sync = Sync::Off);

// Reads `quoteFile` and inserts or replaces each of its lines in one
// transaction, with synchronous=FULL and the rollback journal, as an update
// must survive a crash. False on any error.
bool update(const std::string& dbPath, const std::string& quoteFile);

// Every row's place (its rowid) by symbol, in date order: what a program
// that keeps its quotes in SQLite loads to know where each one is. Empty
// when the database cannot be read.
using Places = std::map<std::string, std::vector<long long>>;
Places loadPlaces(const std::string& dbPath);

// The number of rows, or -1 when it cannot be read.
long long rowCount(const std::string& dbPath);

} // namespace sqlitefloor
