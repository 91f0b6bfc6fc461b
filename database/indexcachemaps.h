#pragma once
// The index cache of a database object: each symbol's date-to-offset map,
// filled by history loads, and for each map whether the last change to it was
// the adding of one list of entries: a chain walk (chainwalkcache.h) or the
// symbol's entries in the full index. A symbol loaded again while X.idx (or
// the full index) stays as it was gets that very list back, which would
// change nothing in its map: the load then leaves the map as it is instead of
// going over every one of its entries.

#include "database/dbfiles.h"

#include <map>
#include <memory>
#include <string>

class IndexCacheMaps {
public:
    using Entries = std::shared_ptr<const DatedOffsets>; // never changed once made
    const IndexCache& maps() const { return maps_; }

    // The map of `symbol` (created when absent), for a change the cache does not follow.
    OffsetMap& change(const std::string& symbol);
    // Every map, for changes the cache does not follow.
    IndexCache& changeAll();
    void clear();

    // Writes the entries into the map of `symbol` (addEntries).
    void add(const std::string& symbol, const Entries& entries);
    // Whether the last change to the map of `symbol` was add() of this very list.
    bool holdsJust(const std::string& symbol, const Entries& entries) const;

private:
    IndexCache maps_;
    // Not owning: a list its maker dropped is never handed out again, and its
    // control block, which the weak pointer keeps, is never another list's.
    std::map<std::string, std::weak_ptr<const DatedOffsets>> lastAdded_;
};
