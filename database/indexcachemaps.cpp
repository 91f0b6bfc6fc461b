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

void IndexCacheMaps::add(const std::string& symbol, const ChainWalkCache::Entries& walk)
{
    addEntries(*walk, change(symbol));
    lastAdded_[symbol] = walk;
}

bool IndexCacheMaps::holdsJust(const std::string& symbol, const ChainWalkCache::Entries& walk) const
{
    const auto added = lastAdded_.find(symbol);
    // Compared by owner, which an expired pointer still names: no other walk can share it.
    return walk && added != lastAdded_.end() && !added->second.owner_before(walk) && !walk.owner_before(added->second);
}
