#include "database/tickerloader.h"

#include "database/progress.h"
#include "database/recordreader.h"
#include "database/records.h"
#include "database/recordslots.h"
#include "database/splitfields.h"
#include "database/splits.h"
#include "database/tickerfields.h"
#include "platform/base/clock.h"
#include "platform/base/uiservices.h"

#include <optional>

namespace {

void noRecords() { MessageBox(nullptr, "No records found.", "Ticker Error", MB_OK | MB_ICONWARNING); }

SplitScale splitScale(const std::string& symbol, const std::string& recordPath, const SymbolChanges& changes)
{
    std::vector<double> ratios;
    std::vector<int> splitDates;
    const std::string folder = dbfile::folderOf(recordPath);
    if (changes.isFirstName(symbol))
        readSplits(ratios, splitDates, folder, changes.firstToSecond.at(symbol));
    readSplits(ratios, splitDates, folder, symbol);
    if (changes.isSecondName(symbol))
        readSplits(ratios, splitDates, folder, changes.secondToFirst.at(symbol));
    return SplitScale(std::move(ratios), std::move(splitDates), platform::todayYyyymmdd());
}

// A record not in the plain form, read as its line splits into fields; false
// when it is loadable but not the quote of `symbol` on `date`.
bool appendFields(Ticker& ticker, const RecordFieldViews& fields, const std::string& symbol, std::string_view date,
                  SplitScale& scale)
{
    const auto volume = fields.loadableVolume();
    if (!volume)
        return true;
    const auto& field = fields.field;
    if (!isRecordOf({.dateText = field[0], .symbol = field[1]}, symbol, date))
        return false;
    const std::int32_t recordDate = widenDate(static_cast<std::int32_t>(dbfile::parseOffset(field[0])));
    ticker.date.push_back(recordDate);
    const double factor = scale.factorOn(recordDate);
    appendOpen(ticker, field[2], factor);
    appendHigh(ticker, field[3], factor);
    appendLow(ticker, field[4], factor);
    appendClose(ticker, field[5], factor);
    appendVolume(ticker, *volume, factor);
    return true;
}

} // namespace

bool loadTicker(Ticker& ticker, const std::string& symbol, const std::string& recordPath,
                const DatedOffsets& entries, const SymbolChanges& changes)
{
    if (entries.empty()) {
        noRecords();
        return true;
    }
    SplitScale scale = splitScale(symbol, recordPath, changes);
    const RecordSlots slots(recordPath, entries);
    if (!slots.isOpen()) {
        // Else every entry would lie outside the (missing) file.
        MessageBox(nullptr, "The record file " + recordPath + " cannot be read.", "Ticker Error",
                   MB_OK | MB_ICONWARNING);
        return true;
    }
    for (auto* series : {&ticker.open, &ticker.high, &ticker.low, &ticker.close, &ticker.volume})
        series->reserve(series->size() + entries.size());
    ticker.date.reserve(ticker.date.size() + entries.size());
    std::optional<RecordReader> records; // for records in another form, opened for the first
    // One question a load: once it is answered Yes, every later bad entry is
    // skipped without asking (a record file emptied under its index would
    // otherwise ask once for each of its entries).
    bool metBadEntry = false;
    const auto goOnAfterBadEntry = [&] {
        if (metBadEntry)
            return true;
        metBadEntry = true;
        return MessageBox(nullptr, "Bad Index Entry.\n  Continue?", "Ticker Error", MB_YESNO) == IDYES;
    };
    PumpPacer pacer;
    for (const auto& [date, offset] : entries) {
        const FileOffset start = dbfile::seekForm(offset);
        // An entry outside the file, or inside it where no record of the
        // symbol on its date starts (which would show another day's or
        // symbol's bar as this one's), costs only its own bar.
        bool own = start >= 0 && start < slots.size() && dbfile::isRecordStart(start);
        PlainRecord record;
        if (own && readPlainRecord(slots.slot(start), record)) {
            own = isRecordOf(record, symbol, date);
            if (own) {
                const std::int32_t recordDate = widenDate(static_cast<std::int32_t>(record.date));
                ticker.date.push_back(recordDate);
                appendValues(ticker, record, scale.factorOn(recordDate));
            }
        } else if (own) {
            if (!records)
                records.emplace(recordPath);
            own = appendFields(ticker, recordFieldViews(records->lineAt(start)), symbol, date, scale);
        }
        if (!own && !goOnAfterBadEntry())
            break;
        if (own)
            pacer.pump();
    }
    return !metBadEntry;
}
