#include "database/sortentries.h"

#include "database/indexreaders.h"

namespace {

// The `count` newest dates of entries taken one by one, where a later entry
// of a date replaces an earlier one. A date that falls out can never come
// back: the dates kept only grow newer.
class NewestDates {
public:
    explicit NewestDates(int count) : count_(count < 0 ? 0 : static_cast<std::size_t>(count)) {}

    void take(std::string_view date, FileOffset offset)
    {
        ++taken_;
        const bool full = kept_.size() == count_;
        if (full && (count_ == 0 || date < kept_.begin()->first)) {
            dropped_ = true; // older than all it keeps, so not one of them
            return;
        }
        std::string key(date);
        if (const auto kept = kept_.find(key); kept != kept_.end()) {
            kept->second = offset;
            return;
        }
        if (full) {
            dropped_ = true;
            kept_.erase(kept_.begin());
        }
        kept_.emplace(std::move(key), offset);
    }
    long taken() const { return taken_; }
    bool dropped() const { return dropped_; }
    OffsetMap& kept() { return kept_; }

private:
    std::size_t count_;
    OffsetMap kept_;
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
    for (auto newer = columns.rbegin(); newer != columns.rend(); ++newer) {
        const FileOffset offset = columnOffset(array, newer->second);
        if (offset == 0)
            continue;
        if (static_cast<int>(entries.newest.size()) >= count)
            return entries; // more are there
        entries.newest.emplace_hint(entries.newest.begin(), newer->first, offset);
    }
    entries.complete = true;
    return entries;
}

SortEntries newestChainEntries(std::istream& index, FileOffset start, const std::string& symbol,
                               const std::string& date, int count)
{
    SortEntries entries;
    NewestDates newest(count);
    walkChunkChain(
        index, start, symbol,
        [&](std::string_view entryDate, FileOffset offset) {
            entries.hasDate = entries.hasDate || entryDate == date;
            newest.take(entryDate, offset);
        },
        [&] { return newest.taken() >= dbfile::kChainEntryLimit; });
    if (newest.taken() >= dbfile::kChainEntryLimit) {
        // Where a walk stops at the entry limit depends on how many dates were
        // distinct, which only the whole map knows.
        OffsetMap all;
        readChunkChain(index, start, all, symbol, dbfile::kChainEntryLimit);
        entries.hasDate = all.count(date) != 0;
        entries.complete = static_cast<int>(all.size()) <= count;
        for (auto entry = all.rbegin(); entry != all.rend() && static_cast<int>(entries.newest.size()) < count; ++entry)
            entries.newest.emplace_hint(entries.newest.begin(), entry->first, entry->second);
        return entries;
    }
    entries.newest = std::move(newest.kept());
    entries.complete = !newest.dropped();
    return entries;
}
