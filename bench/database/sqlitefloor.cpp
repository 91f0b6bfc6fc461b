/*
 * Keeps the benchmark quotes in SQLite. Each database handle and prepared statement is owned by a
 * unique_ptr whose deleter closes or finalizes it, so early returns release them. create and
 * update both open the file and pass the quote file to insertLines, which steps one prepared
 * INSERT OR REPLACE per accepted line inside a single BEGIN/COMMIT. create first deletes any old
 * file and builds the table, while update sets synchronous=FULL and the rollback journal.
 * loadPlaces and rowCount read the table back through their own statements.
 */
#include "bench/database/sqlitefloor.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string_view>

namespace sqlitefloor {
namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Database open(const std::string& path)
{
    sqlite3* db = nullptr;
    const int result = sqlite3_open(path.c_str(), &db);
    // The handle is wrapped before the result is checked, so a handle that sqlite3_open returns
    // along with an error is still closed when nullptr is returned.
    Database owned(db);
    return result == SQLITE_OK ? std::move(owned) : nullptr;
}

bool run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The seven comma-separated fields of a quote line, or false for another line.
bool splitLine(std::string_view line, std::array<std::string_view, 7>& fields)
{
    // Lines that end in \r\n keep the \r after getline, so it is stripped to keep it out of the
    // volume field.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::size_t field = 0;
    for (std::size_t start = 0;; ++field) {
        const auto comma = line.find(',', start);
        // This is reached only after a comma follows the seventh field, so a line of eight or more
        // fields is rejected.
        if (field == fields.size())
            return false;
        fields[field] = line.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // "a,b,c,d,e,f,g" ends at field 6 and returns true, while "a,b" ends at field 1 and
        // returns false.
        if (comma == std::string_view::npos)
            return field + 1 == fields.size();
        start = comma + 1;
    }
}

// Inserts or replaces every quote line of the file in one transaction.
bool insertLines(sqlite3* db, const std::string& quoteFile)
{
    std::ifstream in(quoteFile, std::ios::binary);
    sqlite3_stmt* raw = nullptr;
    if (!in || !run(db, "BEGIN") ||
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO quotes VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1, &raw,
                           nullptr) != SQLITE_OK)
        return false;
    const Statement insert(raw);
    std::string line;
    std::array<std::string_view, 7> fields;
    while (std::getline(in, line)) {
        // Blank lines and lines without exactly seven fields are skipped without error.
        if (!splitLine(line, fields))
            continue;
        for (std::size_t i = 0; i < fields.size(); ++i)
            sqlite3_bind_text(insert.get(), static_cast<int>(i + 1), fields[i].data(),
                              static_cast<int>(fields[i].size()), SQLITE_STATIC);
        // The statement is reset so that the next line can bind again. Because the primary key is
        // (symbol, date), a line that repeats a stored symbol and date replaces that row.
        if (sqlite3_step(insert.get()) != SQLITE_DONE || sqlite3_reset(insert.get()) != SQLITE_OK)
            return false;
    }
    return run(db, "COMMIT");
}

} // namespace

bool create(const std::string& dbPath, const std::string& quoteFile, Sync sync)
{
    // The old file is deleted so that CREATE TABLE starts on an empty database.
    std::remove(dbPath.c_str());
    const Database db = open(dbPath);
    return db && run(db.get(), sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF") &&
           run(db.get(), "CREATE TABLE quotes (date TEXT NOT NULL, symbol TEXT NOT NULL, open TEXT, high TEXT, "
                         "low TEXT, close TEXT, volume TEXT, PRIMARY KEY (symbol, date))") &&
           insertLines(db.get(), quoteFile);
}

bool update(const std::string& dbPath, const std::string& quoteFile)
{
    const Database db = open(dbPath);
    return db && run(db.get(), "PRAGMA synchronous=FULL") && run(db.get(), "PRAGMA journal_mode=DELETE") &&
           insertLines(db.get(), quoteFile);
}

Places loadPlaces(const std::string& dbPath)
{
    Places places;
    const Database db = open(dbPath);
    sqlite3_stmt* raw = nullptr;
    // The primary key's index holds symbol, date and rowid: the scan reads nothing else.
    if (!db || sqlite3_prepare_v2(db.get(), "SELECT symbol, rowid FROM quotes ORDER BY symbol, date", -1, &raw,
                                  nullptr) != SQLITE_OK)
        return places;
    const Statement select(raw);
    std::vector<long long>* rows = nullptr;
    std::string symbol;
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const std::string_view name(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        // Rows arrive sorted by symbol, so the map is looked up only when the symbol changes. The
        // vector pointer stays valid because std::map does not move its nodes on insert.
        if (!rows || name != symbol) {
            symbol.assign(name);
            rows = &places[symbol];
        }
        rows->push_back(sqlite3_column_int64(select.get(), 1));
    }
    // An error during the scan empties the result instead of returning a partial one.
    if (step != SQLITE_DONE)
        places.clear();
    return places;
}

long long rowCount(const std::string& dbPath)
{
    const Database db = open(dbPath);
    sqlite3_stmt* raw = nullptr;
    if (!db || sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM quotes", -1, &raw, nullptr) != SQLITE_OK)
        return -1;
    const Statement count(raw);
    return sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int64(count.get(), 0) : -1;
}

} // namespace sqlitefloor
