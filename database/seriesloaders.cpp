/*
 * Loads one symbol's newest records into caller arrays by walking its date-to-offset entries from
 * the newest back, each loadable record going into the next slot down so that the newest lands in
 * slot count - 1. Prices are divided and volume multiplied by the split factor for the record's
 * date. An entry with no record start, or with another symbol's or day's record, ends the load
 * with no value. The stream loaders then report that damage once; the ranking's loader leaves it
 * to its caller. Afterwards the slots below the filled ones are zeroed.
 */
#include "database/seriesloaders.h"

#include "database/indexreaders.h"
#include "database/records.h"
#include "database/splitfields.h"
#include "database/splits.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

// Filled slots are the last ones, so the first count - filled are cleared; e.g. count 5, filled 2
// zeroes slots 0 to 2.
void zeroUnfilled(double* series, int count, int filled)
{
    if (count > filled)
        std::fill(series, series + (count - filled), 0.0);
}

// Calls store(slot, record, factor) for the newest loadable records, newest
// in the last slot, and returns how many slots it filled; nothing, without a
// word, at an entry where no record starts or whose record is another
// symbol's or day's: ranked or shown on the records around it, the symbol
// would look sound.
template <class Offsets, class Store>
std::optional<int> loadNewest(const RecordRead& read, const std::string& symbol, const std::string& recordPath,
                              const Offsets& offsets, int count, const Store& store)
{
    std::vector<double> ratios;
    std::vector<int> splitDates;
    // Splits are read once per load, from the record file's folder, not once for each record.
    readSplits(ratios, splitDates, dbfile::folderOf(recordPath), symbol);
    int filled = 0;
    PlainRecord record;
    // Entries run oldest to newest, so reverse iteration meets the newest first; the loop stops at
    // count filled slots and older entries are never read.
    for (auto entry = offsets.rbegin(); entry != offsets.rend() && filled < count; ++entry) {
        const RecordAt found = read(entry->second, record);
        if (found == RecordAt::noRecordStart)
            return std::nullopt;
        if (found == RecordAt::notLoadable)
            continue;
        // The entry's date text is compared, not the parsed date, so a record of another day or
        // symbol counts as damage rather than being skipped.
        if (!isRecordOf(record, symbol, entry->first))
            return std::nullopt;
        // The split factor follows the record's own date, widened by widenDate.
        const auto date = widenDate(static_cast<std::int32_t>(record.date));
        ++filled;
        // Taken after the increment: the first record stored goes to slot count - 1, the next to
        // count - 2.
        store(count - filled, record, splitFactor(ratios, splitDates, date));
    }
    return filled;
}

// A damaged entry, told where the reader stands alone.
std::optional<int> toldDamage(std::optional<int> filled)
{
    if (!filled)
        reportCorruptedIndex();
    return filled;
}

// The records of a stream, read line by line.
RecordRead streamRecords(std::istream& records)
{
    // The stream size is taken once, when the reader is made, and the line buffer lives in the
    // closure across calls. The record's symbol and date text view that buffer, so they hold only
    // until the next call.
    return [&records, size = streamSize(records), line = std::string()](FileOffset offset,
                                                                         PlainRecord& record) mutable {
        if (!dbfile::isRecordStartWithin(dbfile::seekForm(offset), size))
            return RecordAt::noRecordStart;
        readRecordLine(records, offset, line);
        return loadableRecord(line, record) ? RecordAt::loaded : RecordAt::notLoadable;
    };
}

template <class Offsets>
std::optional<int> loadOhlcv(const RecordRead& read, const std::string& symbol, const std::string& recordPath,
                             const Offsets& offsets, double* open, double* high, double* low, double* close,
                             double* volume, int count)
{
    const auto filled = loadNewest(read, symbol, recordPath, offsets, count,
                                   [&](int slot, const PlainRecord& record, double factor) {
                                       open[slot] = record.open / factor;
                                       high[slot] = record.high / factor;
                                       low[slot] = record.low / factor;
                                       close[slot] = record.close / factor;
                                       volume[slot] = record.volume * factor;
                                   });
    for (double* series : {open, high, low, close, volume})
        zeroUnfilled(series, count, filled.value_or(0));
    return filled;
}

} // namespace

int loadOhlcvSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                    const OffsetMap& offsets, double* open, double* high, double* low, double* close, double* volume,
                    int count)
{
    // A damaged index yields 0 filled slots after the report.
    return toldDamage(
               loadOhlcv(streamRecords(records), symbol, recordPath, offsets, open, high, low, close, volume, count))
        .value_or(0);
}

std::optional<int> loadOhlcvSeries(const RecordRead& read, const std::string& symbol, const std::string& recordPath,
                                   const DatedOffsets& offsets, double* open, double* high, double* low,
                                   double* close, double* volume, int count)
{
    // No report here: the ranking tells the user once for all its symbols.
    return loadOhlcv(read, symbol, recordPath, offsets, open, high, low, close, volume, count);
}

bool loadableRecord(std::string_view line, PlainRecord& record)
{
    const RecordFieldViews fields = recordFieldViews(line);
    const std::optional<double> volume = fields.loadableVolume();
    if (!volume)
        return false;
    // The parsed date feeds the split lookup; dateText is kept as stored for isRecordOf's text
    // comparison.
    record.date = dbfile::parseOffset(fields.field[0]);
    record.dateText = fields.field[0];
    record.symbol = fields.field[1];
    record.open = dbfile::parseNumber(fields.field[2]);
    record.high = dbfile::parseNumber(fields.field[3]);
    record.low = dbfile::parseNumber(fields.field[4]);
    record.close = dbfile::parseNumber(fields.field[5]);
    // The volume parsed by the loadability check is reused, not parsed again.
    record.volume = *volume;
    return true;
}

int loadHlcSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                  const OffsetMap& offsets, double* high, double* low, double* close, int count)
{
    const int filled = toldDamage(loadNewest(streamRecords(records), symbol, recordPath, offsets, count,
                                             [&](int slot, const PlainRecord& record, double factor) {
                                                 high[slot] = record.high / factor;
                                                 low[slot] = record.low / factor;
                                                 close[slot] = record.close / factor;
                                             }))
                           .value_or(0);
    // As in loadOhlcv, a damaged load gives 0, so every slot is cleared.
    for (double* series : {high, low, close})
        zeroUnfilled(series, count, filled);
    return filled;
}
