#pragma once
// The floor of a ranking: one plain loop that reads the same database files
// as Sort Database and computes the same values, with nothing of the
// program's machinery (no streams, no strings per field, no maps of dates).

#include "database/dbfiles.h"

#include <map>
#include <string>
#include <vector>

// Each symbol's record offsets by date column, read from the full index once
// before the timed runs (as the program loads it once).
struct plainFullIndex {
    FullIndex table;
    DateColumns columns;
};

// The RSI(period) over the `bars` newest records of every symbol that has a
// record on `date`, symbol to value. Without a full index the offsets come
// from the chunk chains in the .idx, each line read with one pread; each
// record is one pread of its 56 bytes. Splits are not applied: the benchmark's
// database has none.
std::map<std::string, double> plainRanking(const std::string& nxtPath, const plainFullIndex* fullIndex,
                                           const std::string& date, int bars, int period);
