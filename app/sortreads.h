#pragma once
// The database reads of one ranking: the symbol directory and the chunk index
// and record files, opened once for the whole ranking, and per symbol its
// newest records into five arrays that are reused for every symbol.

#include "database/dbfiles.h"
#include "database/recordreader.h"
#include "platform/base/textfile.h"

#include <string>
#include <vector>

class HistoricalDataBase;

class sortReads {
public:
    enum class outcome {
        notIndexed,   // the symbol has no chain in the index
        insufficient, // fewer records than needed, or none on the ranking date
        read,
    };

    // `bars`: how many of each symbol's newest records a read takes (at least 1).
    sortReads(HistoricalDataBase& database, int bars);
    // False when the chunk index or the record file cannot be opened.
    bool isOpen() const { return index.is_open() && records.isOpen(); }

    // Reads the symbol's newest records, oldest first, when it has a record
    // on `date` and enough loadable records.
    outcome read(const std::string& symbol, const std::string& date);

    int bars() const { return count; }
    const double* open() const { return series[0].data(); }
    const double* high() const { return series[1].data(); }
    const double* low() const { return series[2].data(); }
    const double* close() const { return series[3].data(); }
    const double* volume() const { return series[4].data(); }
    double lastVolume() const { return series[4].back(); }

private:
    HistoricalDataBase& database;
    int count;
    DirectoryMap directory;
    platform::TextIfstream index;
    RecordReader records;
    std::vector<double> series[5];
};
