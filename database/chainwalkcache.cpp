#include "database/chainwalkcache.h"

#include "database/indexreaders.h"

namespace {

// Enough for a chart and the symbols it switches between; a walk holds up to
// kChainEntryLimit entries, so the entries are bounded as well (about 10 MB).
constexpr std::size_t kKeptWalks = 8;
constexpr std::size_t kKeptEntries = 250000;

} // namespace

void ChainWalkCache::revalidate(const std::string& indexPath)
{
    const auto state = fileStateOf(indexPath);
    if (state && state == state_)
        return;
    state_ = state;
    directory_.reset();
    walks_.clear();
    keptEntries_ = 0;
}

const DirectoryMap& ChainWalkCache::directory(const std::string& indexPath)
{
    // Without the file's state, nothing read can be known to stay true: it is read anew.
    if (!directory_ || !state_)
        directory_ = readIndexDirectory(indexPath);
    return *directory_;
}

ChainWalkCache::Entries ChainWalkCache::find(const std::string& name, FileOffset head) const
{
    for (const Walk& walk : walks_)
        if (walk.head == head && walk.name == name)
            return walk.entries;
    return nullptr;
}

void ChainWalkCache::keep(const std::string& name, FileOffset head, Entries entries)
{
    if (!state_ || !entries || entries->size() > kKeptEntries)
        return;
    for (auto walk = walks_.begin(); walk != walks_.end(); ++walk) {
        if (walk->name == name) {
            keptEntries_ -= walk->entries->size();
            walks_.erase(walk);
            break;
        }
    }
    keptEntries_ += entries->size();
    walks_.push_back({name, head, std::move(entries)});
    while (walks_.size() > kKeptWalks || keptEntries_ > kKeptEntries) {
        keptEntries_ -= walks_.front().entries->size();
        walks_.pop_front();
    }
}
