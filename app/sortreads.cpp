#include "app/sortreads.h"

#include "database/historicaldatabase.h"
#include "database/indexreaders.h"

#include <algorithm>

namespace {
// The bars read in one batch: their index entries, records and values take
// a few tens of MB at most, and a ranking of a few thousand symbols over a
// few months of bars is one batch.
constexpr std::size_t kBatchBars = std::size_t{1} << 18;
} // namespace

sortReads::sortReads(HistoricalDataBase& db, int bars, std::set<std::string> ranked, std::string rankingDate)
    : database(db), count(bars), symbols(std::move(ranked)), date(std::move(rankingDate)),
      directory(readIndexDirectory(db.indexFileName())), index(db.indexFileName()), records(db.fileName())
{
    batchBars.reset(0, count);
}

void sortReads::readBatchFrom(const std::string& symbol)
{
    batch.clear();
    inBatch.clear();
    const std::size_t most = std::max<std::size_t>(1, kBatchBars / static_cast<std::size_t>(std::max(count, 1)));
    const auto add = [&](const std::string& name) {
        const FileOffset chain = chainStart(directory, name);
        if (chain >= 0 && inBatch.emplace(name, batch.size()).second)
            batch.push_back({name, chain});
    };
    add(symbol);
    for (auto next = symbols.upper_bound(symbol); next != symbols.end() && batch.size() < most; ++next)
        add(*next);
    // Refused (the user has been told), the batch reads as symbols without enough records.
    database.readSortBars(index, batch, records, date, count, batchBars);
}

sortReads::outcome sortReads::read(const std::string& symbol)
{
    if (chainStart(directory, symbol) < 0)
        return outcome::notIndexed;
    auto found = inBatch.find(symbol);
    if (found == inBatch.end()) {
        readBatchFrom(symbol);
        found = inBatch.find(symbol);
    }
    current = found->second;
    if (batchBars.damaged(current))
        return outcome::damaged;
    // Records that cannot be loaded leave slots without prices: no value from those.
    return batchBars.filled(current) < count ? outcome::insufficient : outcome::read;
}
