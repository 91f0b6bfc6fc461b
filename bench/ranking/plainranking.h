#pragma once
// The floor of a ranking: one plain program that reads each database file
// once, in a few large reads, and computes the same values as Sort Database,
// with nothing of the program's machinery (no streams, no strings per field,
// no maps of dates).

#include "database/dbfiles.h"

#include <map>
#include <string>

// Each symbol's record offsets by date column, read from the full index once
// before the timed runs (as the program loads it once).
struct plainFullIndex {
    FullIndex table;
    DateColumns columns;
};

// The RSI(period) over the `bars` newest records of every symbol that has a
// record on `date`, symbol to value. X.idx is read with one read up to its
// date list (only its symbol directory with a full index), and the chains
// are walked in memory; X.nxt is read with one read of the stretch that holds
// every record wanted. Splits are not applied: the benchmark's database has none.
std::map<std::string, double> plainRanking(const std::string& nxtPath, const plainFullIndex* fullIndex,
                                           const std::string& date, int bars, int period);
