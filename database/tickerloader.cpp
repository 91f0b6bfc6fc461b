#include "database/tickerloader.h"

#include "database/progress.h"
#include "database/recordreader.h"
#include "database/records.h"
#include "database/splitfields.h"
#include "database/splits.h"
#include "database/tickerfields.h"
#include "platform/base/clock.h"
#include "platform/base/uiservices.h"

namespace {

void noRecords() { MessageBox(nullptr, "No records found.", "Ticker Error", MB_OK | MB_ICONWARNING); }

} // namespace

void loadTicker(Ticker& ticker, const std::string& symbol, const std::string& recordPath,
                const DatedOffsets& entries, const SymbolChanges& changes)
{
    if (entries.empty()) {
        noRecords();
        return;
    }
    RecordReader records(recordPath);
    const std::int32_t today = platform::todayYyyymmdd();

    std::vector<double> ratios;
    std::vector<int> splitDates;
    const std::string folder = dbfile::folderOf(recordPath);
    if (changes.isFirstName(symbol))
        readSplits(ratios, splitDates, folder, changes.firstToSecond.at(symbol));
    readSplits(ratios, splitDates, folder, symbol);
    if (changes.isSecondName(symbol))
        readSplits(ratios, splitDates, folder, changes.secondToFirst.at(symbol));

    if (!records.isOpen()) {
        // Else every entry would lie outside the (missing) file and ask in turn.
        MessageBox(nullptr, "The record file " + recordPath + " cannot be read.", "Ticker Error",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    const FileOffset size = records.size();
    for (auto* series : {&ticker.open, &ticker.high, &ticker.low, &ticker.close, &ticker.volume})
        series->reserve(series->size() + entries.size());
    ticker.date.reserve(ticker.date.size() + entries.size());
    PumpPacer pacer;
    for (const auto& [date, offset] : entries) {
        const FileOffset start = dbfile::seekForm(offset);
        if (!dbfile::isRecordStartWithin(start, size)) {
            if (MessageBox(nullptr, "Bad Index Entry.\n  Continue?", "Ticker Error", MB_YESNO) == IDYES)
                continue;
            return;
        }
        const RecordFieldViews fields = recordFieldViews(records.lineAt(start));
        const auto volume = fields.loadableVolume();
        if (!volume)
            continue;
        const auto& field = fields.field;
        const std::int32_t recordDate = widenDate(static_cast<std::int32_t>(dbfile::parseOffset(field[0])));
        ticker.date.push_back(recordDate);
        const double factor = splitFactor(ratios, splitDates, recordDate, today);
        appendOpen(ticker, field[2], factor);
        appendHigh(ticker, field[3], factor);
        appendLow(ticker, field[4], factor);
        appendClose(ticker, field[5], factor);
        appendVolume(ticker, *volume, factor);
        pacer.pump();
    }
}
