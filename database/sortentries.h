#pragma once
// What a ranking reads of one symbol's index: its newest entries and whether
// it has a record on the ranking date, found at a cost that grows with the
// number of entries wanted rather than with the symbol's whole history.

#include "database/dbfiles.h"

#include <istream>
#include <string>

struct SortEntries {
    // The `count` newest entries of the symbol's date-to-offset map (all of
    // them when it has fewer), with the offsets the whole map holds.
    OffsetMap newest;
    // `newest` is known to be the whole map.
    bool complete = false;
    // The map has an entry for the ranking date. Without one, `newest` may be
    // left empty: a ranking has no use for it.
    bool hasDate = false;
};

// From a symbol's full-index array: the date columns newest first, until
// `count` records are found.
SortEntries newestFullIndexEntries(const std::vector<FileOffset>& array, const DateColumns& columns,
                                   const std::string& date, int count);

// From a symbol's chunk chain (as readChunkChain walks it), keeping only the
// newest `count` dates. The chain is walked whole all the same: its lines are
// in the order records were added, not in date order, and of several entries
// of one date the oldest line's counts, so an unread line could change both.
SortEntries newestChainEntries(std::istream& index, FileOffset start, const std::string& symbol,
                               const std::string& date, int count);
