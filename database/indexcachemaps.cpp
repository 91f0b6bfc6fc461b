/*
 * Keeps each symbol's date-to-offset map and remembers which list add() last wrote into it;
 * change(), changeAll() and clear() forget that record, so holdsJust() is true only while the map
 * is as that add() left it.
 */
#include "database/indexcachemaps.h"

#include "database/indexreaders.h"

OffsetMap& IndexCacheMaps::change(const std::string& symbol)
{
    lastAdded_.erase(symbol);
    return maps_[symbol];
}

IndexCache& IndexCacheMaps::changeAll()
{
    lastAdded_.clear();
    return maps_;
}

void IndexCacheMaps::clear()
{
    lastAdded_.clear();
    maps_.clear();
}

void IndexCacheMaps::add(const std::string& symbol, const Entries& entries)
{
    addEntries(*entries, change(symbol));
    // Recorded after change() has erased the old record, so the map ends marked as holding just
    // this list.
    lastAdded_[symbol] = entries;
}

bool IndexCacheMaps::holdsJust(const std::string& symbol, const Entries& entries) const
{
    const auto added = lastAdded_.find(symbol);
    // Compared by owner, which an expired pointer still names: no other list can share it.
    return entries && added != lastAdded_.end() && !added->second.owner_before(entries) &&
           !entries.owner_before(added->second);
}
