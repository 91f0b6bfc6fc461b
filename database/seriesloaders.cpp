#include "database/seriesloaders.h"

#include "database/recordreader.h"
#include "database/records.h"
#include "database/splitfields.h"
#include "database/splits.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

void zeroUnfilled(double* series, int count, int filled)
{
    if (count > filled)
        std::fill(series, series + (count - filled), 0.0);
}

// Calls store(slot, fields, factor) for the newest loadable records, newest
// in the last slot, and returns how many slots it filled. lineAt(offset)
// gives the line of the record at an offset.
template <class LineAt, class Store>
int loadNewest(const LineAt& lineAt, const std::string& symbol, const std::string& recordPath,
               const OffsetMap& offsets, int count, const Store& store)
{
    std::vector<double> ratios;
    std::vector<int> splitDates;
    readSplits(ratios, splitDates, dbfile::folderOf(recordPath), symbol);
    int filled = 0;
    for (auto entry = offsets.rbegin(); entry != offsets.rend() && filled < count; ++entry) {
        const RecordFieldViews fields = recordFieldViews(lineAt(entry->second));
        if (!fields.isLoadable())
            continue;
        const auto date = widenDate(static_cast<std::int32_t>(dbfile::parseOffset(fields.field[0])));
        ++filled;
        store(count - filled, fields.field, splitFactor(ratios, splitDates, date));
    }
    return filled;
}

// The lines of a record stream.
class streamLines {
public:
    explicit streamLines(std::istream& records) : records_(records) {}
    std::string_view operator()(FileOffset offset) const
    {
        readRecordLine(records_, offset, line_);
        return line_;
    }

private:
    std::istream& records_;
    mutable std::string line_;
};

// The lines of a record reader; its offsets are stored offsets (1: the record at 0).
// An offset where no record starts (a damaged index) reads as an empty line,
// as it does through a stream.
class readerLines {
public:
    explicit readerLines(RecordReader& records) : records_(records) {}
    std::string_view operator()(FileOffset offset) const
    {
        const FileOffset start = dbfile::seekForm(offset);
        return dbfile::isRecordStart(start) ? records_.lineAt(start) : std::string_view();
    }

private:
    RecordReader& records_;
};

using Fields = std::array<std::string_view, 7>;

template <class LineAt>
int loadOhlcv(const LineAt& lineAt, const std::string& symbol, const std::string& recordPath,
              const OffsetMap& offsets, double* open, double* high, double* low, double* close, double* volume,
              int count)
{
    const int filled = loadNewest(lineAt, symbol, recordPath, offsets, count,
                                  [&](int slot, const Fields& fields, double factor) {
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

} // namespace

int loadOhlcvSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                    const OffsetMap& offsets, double* open, double* high, double* low, double* close, double* volume,
                    int count)
{
    return loadOhlcv(streamLines(records), symbol, recordPath, offsets, open, high, low, close, volume, count);
}

int loadOhlcvSeries(RecordReader& records, const std::string& symbol, const std::string& recordPath,
                    const OffsetMap& offsets, double* open, double* high, double* low, double* close, double* volume,
                    int count)
{
    return loadOhlcv(readerLines(records), symbol, recordPath, offsets, open, high, low, close, volume, count);
}

int loadHlcSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                  const OffsetMap& offsets, double* high, double* low, double* close, int count)
{
    const int filled = loadNewest(streamLines(records), symbol, recordPath, offsets, count,
                                  [&](int slot, const Fields& fields, double factor) {
                                      high[slot] = dbfile::parseNumber(fields[3]) / factor;
                                      low[slot] = dbfile::parseNumber(fields[4]) / factor;
                                      close[slot] = dbfile::parseNumber(fields[5]) / factor;
                                  });
    for (double* series : {high, low, close})
        zeroUnfilled(series, count, filled);
    return filled;
}
