#include "database/seriesloaders.h"

#include "database/records.h"
#include "database/splitfields.h"
#include "database/splits.h"

#include <algorithm>
#include <functional>

namespace {

// Calls store(slot, fields, factor) for the newest loadable records, newest
// in the last slot, and returns how many slots it filled.
int loadNewest(std::istream& records, const std::string& symbol, const std::string& recordPath,
               const OffsetMap& offsets, int count,
               const std::function<void(int, const std::vector<std::string>&, double)>& store)
{
    std::vector<double> ratios;
    std::vector<int> splitDates;
    readSplits(ratios, splitDates, dbfile::folderOf(recordPath), symbol);
    int filled = 0;
    for (auto entry = offsets.rbegin(); entry != offsets.rend() && filled < count; ++entry) {
        const auto fields = readRecordFields(records, entry->second);
        if (!isLoadableRecord(fields))
            continue;
        const auto date = widenDate(static_cast<std::int32_t>(dbfile::parseOffset(fields[0])));
        ++filled;
        store(count - filled, fields, splitFactor(ratios, splitDates, date));
    }
    return filled;
}

void zeroUnfilled(double* series, int count, int filled)
{
    if (count > filled)
        std::fill(series, series + (count - filled), 0.0);
}

} // namespace

int loadOhlcvSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                    const OffsetMap& offsets, double* open, double* high, double* low, double* close, double* volume,
                    int count)
{
    const int filled = loadNewest(records, symbol, recordPath, offsets, count,
                                  [&](int slot, const std::vector<std::string>& fields, double factor) {
                                      open[slot] = dbfile::parseNumber(fields[2]) / factor;
                                      high[slot] = dbfile::parseNumber(fields[3]) / factor;
                                      low[slot] = dbfile::parseNumber(fields[4]) / factor;
                                      close[slot] = dbfile::parseNumber(fields[5]) / factor;
                                      volume[slot] = dbfile::parseNumber(fields[6]) * factor;
                                  });
    for (double* series : {open, high, low, close, volume})
        zeroUnfilled(series, count, filled);
    return filled;
}

int loadHlcSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                  const OffsetMap& offsets, double* high, double* low, double* close, int count)
{
    const int filled = loadNewest(records, symbol, recordPath, offsets, count,
                                  [&](int slot, const std::vector<std::string>& fields, double factor) {
                                      high[slot] = dbfile::parseNumber(fields[3]) / factor;
                                      low[slot] = dbfile::parseNumber(fields[4]) / factor;
                                      close[slot] = dbfile::parseNumber(fields[5]) / factor;
                                  });
    for (double* series : {high, low, close})
        zeroUnfilled(series, count, filled);
    return filled;
}
