#include "database/sortbars.h"

#include "database/dbio.h"
#include "database/recordreader.h"
#include "database/records.h"
#include "database/recordslots.h"
#include "platform/base/plainfile.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool rankable(const SortEntries& entries, int count)
{
    return entries.hasDate && static_cast<int>(entries.newest.size()) >= count;
}

// The records a batch takes, read ahead. Where they fill most of the stretch
// from the first to the last (the newest days of a file appended day by day,
// for a ranking of most of its symbols), that stretch comes in one read and a
// record is found by its offset alone; else the records close together come
// in one read each (recordslots.h).
class BatchRecords {
public:
    // `offsets`: file offsets where records start, in any order.
    BatchRecords(const std::string& path, std::vector<FileOffset> offsets)
    {
        if (offsets.empty())
            return;
        const auto [first, last] = std::minmax_element(offsets.begin(), offsets.end());
        const FileOffset span = *last + dbfile::kRecordSize - *first;
        if (span <= 2 * static_cast<FileOffset>(offsets.size()) * dbfile::kRecordSize) {
            first_ = *first;
            dense_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(span));
            const int fd = platform::openPlainFile(path, O_RDONLY);
            if (fd >= 0) {
                denseLength_ = dbio::readSome(fd, first_, dense_.get(), static_cast<std::size_t>(span));
                ::close(fd);
            }
            return;
        }
        // In file order, so that the records close together share a read.
        std::sort(offsets.begin(), offsets.end());
        slots_.emplace(path, offsets);
    }

    // Asks the processor for the slot of the record at `start`, as read
    // ahead in one stretch, before it is parsed: a symbol's records stand a
    // day's records apart, each in memory no cache holds yet.
    void prefetch(FileOffset start) const
    {
        const FileOffset within = start - first_;
        if (dense_ && within >= 0 && within < static_cast<FileOffset>(denseLength_))
            __builtin_prefetch(dense_.get() + within);
    }

    // The slot of the record at `start` as read ahead; empty when it was not.
    std::string_view slot(FileOffset start) const
    {
        if (!slots_) {
            const FileOffset within = start - first_;
            const bool read = within >= 0 && within + dbfile::kRecordSize <= static_cast<FileOffset>(denseLength_);
            return read ? std::string_view(dense_.get() + within, static_cast<std::size_t>(dbfile::kRecordSize))
                        : std::string_view();
        }
        return slots_->slot(start);
    }

private:
    FileOffset first_ = 0;
    std::unique_ptr<char[]> dense_;
    std::size_t denseLength_ = 0;
    std::optional<RecordSlots> slots_;
};

} // namespace

void SortBars::reset(std::size_t symbols, int count)
{
    count_ = std::max(count, 0);
    filled_.assign(symbols, 0);
    damaged_.assign(symbols, false);
    values_ = std::make_unique_for_overwrite<double[]>(symbols * SeriesCount * static_cast<std::size_t>(count_));
}

void SortBars::leaveOut(std::size_t symbol)
{
    filled_[symbol] = 0;
    for (int series = 0; series < SeriesCount; ++series)
        std::fill_n(this->series(symbol, Series(series)), count_, 0.0);
}

void fillSortBars(const std::string& recordPath, const std::vector<ChainHead>& chains,
                  std::vector<SortEntries> entries, const MoreSortEntries& more, RecordReader& records, int count,
                  SortBars& bars)
{
    bars.reset(chains.size(), count);
    if (!records.isOpen())
        return; // nothing can be read: no symbol has its records
    const FileOffset size = records.size();
    std::vector<FileOffset> offsets;
    for (const SortEntries& chain : entries)
        if (rankable(chain, count))
            for (const auto& entry : chain.newest)
                if (const FileOffset start = dbfile::seekForm(entry.second); dbfile::isRecordStartWithin(start, size))
                    offsets.push_back(start);
    const BatchRecords batch(recordPath, std::move(offsets));
    const RecordRead read = [&](FileOffset offset, PlainRecord& record) {
        const FileOffset start = dbfile::seekForm(offset);
        if (!dbfile::isRecordStartWithin(start, size))
            return RecordAt::noRecordStart;
        const bool loaded = readPlainRecord(batch.slot(start), record) || loadableRecord(records.lineAt(start), record);
        return loaded ? RecordAt::loaded : RecordAt::notLoadable;
    };
    const auto prefetch = [&](std::size_t chain) {
        if (chain < entries.size())
            for (const auto& entry : entries[chain].newest)
                batch.prefetch(dbfile::seekForm(entry.second));
    };
    prefetch(0);
    for (std::size_t i = 0; i < chains.size(); ++i) {
        prefetch(i + 1); // while this symbol's records are parsed
        SortEntries chain = std::move(entries[i]);
        // Each round asks for twice as many entries, so the rounds end once the whole map is there.
        for (int wanted = count; chain.sound && rankable(chain, count);) {
            const auto filled = loadOhlcvSeries(read, chains[i].symbol, recordPath, chain.newest,
                                                bars.series(i, SortBars::Open), bars.series(i, SortBars::High),
                                                bars.series(i, SortBars::Low), bars.series(i, SortBars::Close),
                                                bars.series(i, SortBars::Volume), count);
            if (!filled) {
                bars.setDamaged(i); // ranked on the records around the damage, it would rank unseen
                break;
            }
            bars.setFilled(i, *filled);
            // Records that cannot be loaded were passed over, older ones taking
            // their slots: while there are older ones, the next round asks for them.
            if (*filled == count || chain.complete)
                break;
            wanted *= 2;
            chain = more(i, wanted);
        }
        if (!chain.sound)
            bars.setDamaged(i);
        if (bars.damaged(i) || !rankable(chain, count))
            bars.leaveOut(i);
    }
}
