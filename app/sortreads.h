#pragma once
// The database reads of one ranking: the symbol directory, the chunk index
// and the record file, opened once for the whole ranking, and the symbols'
// newest records, read for a batch of symbols at once (their chains walked
// together, their records' stretches read once) and handed out symbol by
// symbol. Nothing read is kept past the ranking: another program may change
// the files before the next.

#include "database/chunklinereader.h"
#include "database/dbfiles.h"
#include "database/recordreader.h"
#include "database/sortbars.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class HistoricalDataBase;

class sortReads {
public:
    enum class outcome {
        notIndexed,   // the symbol has no chain in the index
        insufficient, // fewer records than needed, or none on the ranking date
        damaged,      // its index is damaged (not told: the ranking tells once)
        read,
    };

    // The reads of a ranking of `symbols` on `date` (yyyymmdd), each symbol's
    // `bars` newest records (at least 1).
    sortReads(HistoricalDataBase& database, int bars, std::set<std::string> symbols, std::string date);
    // False when the chunk index or the record file cannot be opened.
    bool isOpen() const { return index.isOpen() && records.isOpen(); }

    // Reads the symbol's newest records, oldest first, when it has a record
    // on the ranking date and enough loadable records. A symbol outside the
    // batch read last is read with the symbols after it in the set.
    outcome read(const std::string& symbol);

    int bars() const { return count; }
    const double* open() const { return series(SortBars::Open); }
    const double* high() const { return series(SortBars::High); }
    const double* low() const { return series(SortBars::Low); }
    const double* close() const { return series(SortBars::Close); }
    const double* volume() const { return series(SortBars::Volume); }
    double lastVolume() const { return volume()[count - 1]; }

private:
    void readBatchFrom(const std::string& symbol);
    const double* series(SortBars::Series which) const { return batchBars.series(current, which); }

    HistoricalDataBase& database;
    int count;
    std::set<std::string> symbols;
    std::string date;
    DirectoryMap directory;
    ChunkLineReader index;
    RecordReader records;
    std::vector<ChainHead> batch;
    std::unordered_map<std::string, std::size_t> inBatch;
    SortBars batchBars;
    std::size_t current = 0; // the symbol read last, in the batch
};
