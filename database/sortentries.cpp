#include "database/sortentries.h"

#include <algorithm>
#include <queue>

namespace {

// The `count` newest dates of entries taken one by one, where a later entry
// of a date replaces an earlier one. A date that falls out can never come
// back: the dates kept only grow newer. They are kept in a list, newest
// first: a chain is walked from its newest line, so most dates taken are
// older than those kept and land at the end or near it.
class NewestDates {
public:
    explicit NewestDates(int count) : count_(count < 0 ? 0 : static_cast<std::size_t>(count)) {}

    void take(std::string_view date, FileOffset offset)
    {
        ++taken_;
        const bool full = kept_.size() == count_;
        if (full && (count_ == 0 || date < kept_.back().first)) {
            dropped_ = true; // older than all it keeps, so not one of them
            return;
        }
        const auto place = std::lower_bound(kept_.begin(), kept_.end(), date,
                                            [](const auto& kept, std::string_view newer) { return kept.first > newer; });
        if (place != kept_.end() && place->first == date) {
            place->second = offset;
            return;
        }
        const auto at = place - kept_.begin();
        if (full) {
            dropped_ = true;
            kept_.pop_back(); // the oldest, behind `place`
        }
        kept_.emplace(kept_.begin() + at, date, offset);
    }
    long taken() const { return taken_; }
    bool dropped() const { return dropped_; }
    // Oldest first, as a ranking reads them.
    DatedOffsets byDate() const { return {kept_.rbegin(), kept_.rend()}; }

private:
    std::size_t count_;
    DatedOffsets kept_; // newest first
    long taken_ = 0;
    bool dropped_ = false;
};

FileOffset columnOffset(const std::vector<FileOffset>& array, int column)
{
    const auto index = static_cast<std::size_t>(column);
    return index < array.size() ? array[index] : 0;
}

} // namespace

SortEntries newestFullIndexEntries(const std::vector<FileOffset>& array, const DateColumns& columns,
                                   const std::string& date, int count)
{
    SortEntries entries;
    const auto column = columns.find(date);
    entries.hasDate = column != columns.end() && columnOffset(array, column->second) != 0;
    if (!entries.hasDate)
        return entries;
    entries.newest.reserve(static_cast<std::size_t>(std::max(count, 0)));
    entries.complete = true;
    for (auto newer = columns.rbegin(); newer != columns.rend(); ++newer) {
        const FileOffset offset = columnOffset(array, newer->second);
        if (offset == 0)
            continue;
        if (static_cast<int>(entries.newest.size()) >= count) {
            entries.complete = false; // more are there
            break;
        }
        entries.newest.emplace_back(newer->first, offset);
    }
    std::reverse(entries.newest.begin(), entries.newest.end());
    return entries;
}

std::vector<SortEntries> newestChainEntries(ChunkLines& index, const std::vector<ChainHead>& chains,
                                            const std::string& date, int count)
{
    std::vector<SortEntries> entries(chains.size());
    std::vector<ChainCursor> walks;
    std::vector<NewestDates> newest;
    walks.reserve(chains.size());
    newest.reserve(chains.size());
    for (const ChainHead& chain : chains) {
        walks.emplace_back(chain.start, chain.symbol, ChainDamage::note);
        newest.emplace_back(count);
    }
    // The walks by the line each reads next, the furthest down the file on top.
    const auto lower = [&](std::size_t a, std::size_t b) { return walks[a].next() < walks[b].next(); };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(lower)> waiting(lower);
    for (std::size_t i = 0; i < walks.size(); ++i)
        if (!walks[i].done())
            waiting.push(i);
    const FileOffset size = waiting.empty() ? 0 : index.size();
    std::vector<std::size_t> atLimit;
    while (!waiting.empty()) {
        const std::size_t i = waiting.top();
        waiting.pop();
        SortEntries& chain = entries[i];
        NewestDates& kept = newest[i];
        walks[i].step(index, size, [&](std::string_view entryDate, FileOffset offset) {
            chain.hasDate = chain.hasDate || entryDate == date;
            kept.take(entryDate, offset);
        });
        if (kept.taken() >= dbfile::kChainEntryLimit) {
            walks[i].stop();
            atLimit.push_back(i);
        }
        if (!walks[i].done())
            waiting.push(i);
    }
    for (std::size_t i = 0; i < chains.size(); ++i) {
        entries[i].newest = newest[i].byDate();
        entries[i].complete = !newest[i].dropped();
        entries[i].sound = walks[i].sound();
    }
    // Where a walk stops at the entry limit depends on how many dates were
    // distinct, which only the whole map knows.
    for (const std::size_t i : atLimit) {
        const ChainWalk walk =
            walkChainEntries(index, chains[i].start, chains[i].symbol, dbfile::kChainEntryLimit, ChainDamage::note);
        const DatedOffsets& all = walk.entries;
        SortEntries& chain = entries[i];
        chain.sound = walk.sound;
        chain.newest.clear();
        chain.hasDate = std::binary_search(all.begin(), all.end(), std::make_pair(date, FileOffset{0}),
                                           [](const auto& a, const auto& b) { return a.first < b.first; });
        chain.complete = static_cast<int>(all.size()) <= count;
        const auto kept = std::min(all.size(), static_cast<std::size_t>(std::max(count, 0)));
        chain.newest.assign(all.end() - static_cast<std::ptrdiff_t>(kept), all.end());
    }
    return entries;
}
