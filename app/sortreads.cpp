#include "app/sortreads.h"

#include "database/historicaldatabase.h"
#include "database/indexreaders.h"

sortReads::sortReads(HistoricalDataBase& db, int bars)
    : database(db), count(bars), directory(readIndexDirectory(db.indexFileName())), index(db.indexFileName()),
      records(db.fileName())
{
    for (auto& one : series)
        one.assign(static_cast<std::size_t>(count), 0.0);
}

sortReads::outcome sortReads::read(const std::string& symbol, const std::string& date)
{
    const FileOffset chain = chainStart(directory, symbol);
    if (chain < 0)
        return outcome::notIndexed;
    const int filled = database.readSortBars(index, chain, records, symbol, date, series[0].data(), series[1].data(),
                                             series[2].data(), series[3].data(), series[4].data(), count);
    // Records that cannot be loaded leave slots without prices: no value from those.
    return filled < count ? outcome::insufficient : outcome::read;
}
