#pragma once
// The bars a ranking reads for a batch of symbols at once: each symbol's
// newest records, split-adjusted, in five series, read from its newest index
// entries with the records of the whole batch read ahead, each stretch of
// X.nxt once.

#include "database/seriesloaders.h"
#include "database/sortentries.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordReader;

class SortBars {
public:
    enum Series { Open, High, Low, Close, Volume, SeriesCount };

    // Room for `symbols` symbols of `count` bars each, none filled (their
    // slots are filed before they are read).
    void reset(std::size_t symbols, int count);
    int count() const { return count_; }
    // How many of the symbol's slots hold a record: the last ones, the newest
    // in slot count - 1.
    int filled(std::size_t symbol) const { return filled_[symbol]; }
    void setFilled(std::size_t symbol, int filled) { filled_[symbol] = filled; }
    // The symbol's index is damaged (its chain runs into another symbol's
    // line, or an entry names a place where no record of the symbol on that
    // date starts): the symbol has no slot filled, and the user has not been
    // told (a ranking tells once, and only while its files stayed as they were).
    bool damaged(std::size_t symbol) const { return damaged_[symbol]; }
    void setDamaged(std::size_t symbol) { damaged_[symbol] = true; }
    // Empties the symbol's slots: it takes no part in the ranking.
    void leaveOut(std::size_t symbol);
    const double* series(std::size_t symbol, Series which) const { return values_.get() + start(symbol, which); }
    double* series(std::size_t symbol, Series which) { return values_.get() + start(symbol, which); }

private:
    std::size_t start(std::size_t symbol, Series which) const
    {
        return (symbol * SeriesCount + which) * static_cast<std::size_t>(count_);
    }

    int count_ = 0;
    std::vector<int> filled_;
    std::vector<bool> damaged_;
    std::unique_ptr<double[]> values_;
};

// The chain's newest `wanted` entries, for a chain whose newest records could
// not all be loaded.
using MoreSortEntries = std::function<SortEntries(std::size_t chain, int wanted)>;

// Fills `bars` (reset to the chains and `count`): for each chain whose
// entries hold the ranking date and at least `count` entries, the newest
// `count` loadable records, as loadOhlcvSeries reads them from the whole
// date-to-offset map; a damaged chain, or one with an entry where no record
// of the symbol on that date starts, has none (damaged, not told). The records of all the entries come in one read ahead
// (recordslots.h); one in a form other than the writers' is read from
// `records`. Where records cannot be loaded and the entries are not the whole
// map, `more` gives twice as many, until the slots are filled or the map is whole.
void fillSortBars(const std::string& recordPath, const std::vector<ChainHead>& chains,
                  std::vector<SortEntries> entries, const MoreSortEntries& more, RecordReader& records, int count,
                  SortBars& bars);
