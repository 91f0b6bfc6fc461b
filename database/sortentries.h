#pragma once
// What a ranking reads of its symbols' indexes: each symbol's newest entries
// and whether it has a record on the ranking date, found at a cost that grows
// with the number of entries wanted rather than with the whole history in the
// full index, and with all the ranking's chains walked down the chunk index
// together, so that each stretch of the file is read once.

#include "database/dbfiles.h"
#include "database/indexreaders.h"

#include <string>
#include <vector>

struct SortEntries {
    // The `count` newest entries of the symbol's date-to-offset map (all of
    // them when it has fewer), by date, with the offsets the whole map holds.
    DatedOffsets newest;
    // `newest` is known to be the whole map.
    bool complete = false;
    // The map has an entry for the ranking date. Without one, `newest` may be
    // left empty: a ranking has no use for it.
    bool hasDate = false;
    // The walk met no damage. A damaged chain is not told of here: a
    // ranking tells once for all its symbols.
    bool sound = true;
};

// A symbol and the offset of its newest chunk line (negative: no chain).
struct ChainHead {
    std::string symbol;
    FileOffset start = -1;
};

// From a symbol's full-index array: the date columns newest first, until
// `count` records are found.
SortEntries newestFullIndexEntries(const std::vector<FileOffset>& array, const DateColumns& columns,
                                   const std::string& date, int count);

// From each chain (as readChunkChain walks it), keeping only the newest
// `count` dates. Every chain is walked whole all the same: its lines are in
// the order records were added, not in date order, and of several entries of
// one date the oldest line's counts, so an unread line could change both.
// The walks go side by side, the line furthest down the file read first, so
// that the reads run down the file once. A damaged chain is noted (not
// sound), not told.
std::vector<SortEntries> newestChainEntries(ChunkLines& index, const std::vector<ChainHead>& chains,
                                            const std::string& date, int count);
