#include "database/tickerloader.h"

#include "database/indexreaders.h"
#include "database/progress.h"
#include "database/records.h"
#include "database/splitfields.h"
#include "database/splits.h"
#include "database/tickerfields.h"
#include "platform/base/clock.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"

namespace {

void noRecords() { MessageBox(nullptr, "No records found.", "Ticker Error", MB_OK | MB_ICONWARNING); }

} // namespace

void loadTicker(Ticker& ticker, const std::string& symbol, const std::string& recordPath, const OffsetMap& offsets,
                const SymbolChanges& changes, FileOffset chunkOffset)
{
    platform::TextIfstream records(recordPath);
    const std::int32_t today = platform::todayYyyymmdd();

    OffsetMap entries = offsets;
    if (entries.empty()) {
        if (chunkOffset < 0) {
            noRecords();
            return;
        }
        platform::TextIfstream index(dbfile::stem(recordPath) + ".idx");
        readChunkChain(index, chunkOffset, entries, symbol, dbfile::kChainEntryLimit);
        if (entries.empty()) {
            noRecords();
            return;
        }
    }

    std::vector<double> ratios;
    std::vector<int> splitDates;
    const std::string folder = dbfile::folderOf(recordPath);
    if (changes.isFirstName(symbol))
        readSplits(ratios, splitDates, folder, changes.firstToSecond.at(symbol));
    readSplits(ratios, splitDates, folder, symbol);
    if (changes.isSecondName(symbol))
        readSplits(ratios, splitDates, folder, changes.secondToFirst.at(symbol));

    if (!records.is_open()) {
        // Else every entry would lie outside the (missing) file and ask in turn.
        MessageBox(nullptr, "The record file " + recordPath + " cannot be read.", "Ticker Error",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    records.seekg(0, std::ios::end);
    const auto size = static_cast<FileOffset>(records.tellg());
    PumpPacer pacer;
    for (const auto& [date, offset] : entries) {
        if (!dbfile::isRecordStartWithin(dbfile::seekForm(offset), size)) {
            if (MessageBox(nullptr, "Bad Index Entry.\n  Continue?", "Ticker Error", MB_YESNO) == IDYES)
                continue;
            return;
        }
        const auto fields = readRecordFields(records, offset);
        if (!isLoadableRecord(fields))
            continue;
        const std::int32_t recordDate = widenDate(static_cast<std::int32_t>(dbfile::parseOffset(fields[0])));
        ticker.date.push_back(recordDate);
        const double factor = splitFactor(ratios, splitDates, recordDate, today);
        appendOpen(ticker, fields[2], factor);
        appendHigh(ticker, fields[3], factor);
        appendLow(ticker, fields[4], factor);
        appendClose(ticker, fields[5], factor);
        appendVolume(ticker, fields[6], factor);
        pacer.pump();
    }
}
