#pragma once
// The index cache of a database object: each symbol's date-to-offset map,
// filled by history loads, and for each map whether the last change to it was
// the adding of one chain walk (chainwalkcache.h). A symbol loaded again while
// X.idx stays the same file gets that very walk back, which would change
// nothing in its map: the load then leaves the map as it is instead of going
// over every one of its entries.

#include "database/chainwalkcache.h"
#include "database/dbfiles.h"

#include <map>
#include <memory>
#include <string>

class IndexCacheMaps {
public:
    const IndexCache& maps() const { return maps_; }

    // The map of `symbol` (created when absent), for a change the cache does not follow.
    OffsetMap& change(const std::string& symbol);
    // Every map, for changes the cache does not follow.
    IndexCache& changeAll();
    void clear();

    // Writes the walk's entries into the map of `symbol` (addEntries).
    void add(const std::string& symbol, const ChainWalkCache::Entries& walk);
    // Whether the last change to the map of `symbol` was add() of this very walk.
    bool holdsJust(const std::string& symbol, const ChainWalkCache::Entries& walk) const;

private:
    IndexCache maps_;
    // Not owning: a walk the chain-walk cache dropped is never handed out again, and its
    // control block, which the weak pointer keeps, is never another walk's.
    std::map<std::string, std::weak_ptr<const DatedOffsets>> lastAdded_;
};
