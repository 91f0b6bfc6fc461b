#include "database/updatedatabase.h"

#include "database/storedrecords.h"
#include "database/updaterun.h"
#include "platform/base/uiservices.h"

namespace {

void databaseError(const std::string& text) { MessageBox(nullptr, text, "Database Error", MB_OK | MB_ICONWARNING); }

// Gives the new dates their columns after all existing ones, grows every array
// to the new column count and enters the records appended in this run.
void growFullIndex(UpdateRun& run, const IndexCache& appended, FullIndex& fullIndex, DateColumns& dateColumns)
{
    for (const auto& date : run.newDates())
        if (dateColumns.count(date) == 0) {
            const int column = static_cast<int>(dateColumns.size());
            dateColumns[date] = column;
        }
    const std::size_t columns = dateColumns.size();
    for (const auto& symbol : run.symbols()) {
        run.pacer().pump();
        auto& array = fullIndex[symbol];
        array.resize(columns, 0);
        const auto records = appended.find(symbol);
        if (records == appended.end())
            continue;
        for (const auto& [date, offset] : records->second)
            array[static_cast<std::size_t>(dateColumns.at(date))] = dbfile::fullIndexForm(offset);
    }
}

// The stored offset slot of a symbol and date in the full index, or nullptr
// when the full index does not describe them.
FileOffset* fullIndexSlot(FullIndex& fullIndex, const DateColumns& dateColumns, const std::string& symbol,
                          const std::string& date)
{
    const auto array = fullIndex.find(symbol);
    const auto column = dateColumns.find(date);
    if (array == fullIndex.end() || column == dateColumns.end())
        return nullptr;
    const auto index = static_cast<std::size_t>(column->second);
    return index < array->second.size() ? &array->second[index] : nullptr;
}

} // namespace

bool updateDatabase(const std::string& quoteFile, const std::string& nxtPath, TWaitWin* wait, FullIndex& fullIndex,
                    DateColumns& dateColumns)
{
    if (fullIndex.empty())
        return updateWithoutFullIndex(quoteFile, nxtPath, wait);
    UpdateRun run(quoteFile, nxtPath, wait);
    if (!run.start())
        return false;
    if (!run.indexLeadsToOwnRecords(fullIndex, dateColumns)) {
        fullIndex.clear(); // the database object keeps none that could hide the damage
        return false;
    }

    IndexCache appended; // every record appended in this run, whatever the number of symbols
    FileOffset lastAppend = 0;
    const auto append = [&](const AcceptedQuote& quote, const char* errorText) -> std::optional<FileOffset> {
        const auto position = run.appendRecord(quote, lastAppend);
        if (!position) {
            databaseError(errorText);
            return std::nullopt;
        }
        lastAppend = *position;
        run.indexAppended(quote, *position);
        return position;
    };

    run.forEachLine([&](const AcceptedQuote& quote) {
        FileOffset* slot = run.isFresh(quote) ? nullptr : fullIndexSlot(fullIndex, dateColumns, quote.symbol, quote.date);
        if (slot && *slot != 0)
            return run.rewriteRecord(quote, *slot);
        const auto position = append(quote, slot ? "Record replace error" : "Record add error");
        if (!position)
            return false;
        if (slot)
            *slot = *position;
        else
            appended[quote.symbol][quote.date] = *position;
        return true;
    });

    if (run.refused()) {
        fullIndex.clear(); // it names records of this run, which are not stored
        return false;
    }
    if (waitWinClosed(wait))
        fullIndex.clear(); // cancelled: later loads and updates go the chunk-chain way
    else
        growFullIndex(run, appended, fullIndex, dateColumns);
    if (!run.finish()) {
        fullIndex.clear(); // it now describes records that were not stored
        return false;
    }
    return true;
}

bool updateWithoutFullIndex(const std::string& quoteFile, const std::string& nxtPath, TWaitWin* wait,
                            std::size_t memoryCopyLimit, std::size_t heldEntryBound)
{
    UpdateRun run(quoteFile, nxtPath, wait);
    if (!run.start() || !run.indexLeadsToOwnRecords({}, {}))
        return false;
    // Where each line goes is decided from the index files alone.
    StoredRecords stored(run.startDirectory(), dbfile::indexPath(nxtPath), dbfile::tempIndexPath(nxtPath),
                         run.oldRecordsEnd(), memoryCopyLimit, heldEntryBound);
    IndexCache appended; // this run's records, which the chains walked do not hold
    bool copied = true;
    const auto append = [&](const AcceptedQuote& quote) {
        const auto position = run.appendRecord(quote, -1);
        if (!position) {
            databaseError("Record add error");
            return false;
        }
        appended[quote.symbol][quote.date] = *position;
        run.indexAppended(quote, *position);
        return true;
    };

    run.forEachLine([&](const AcceptedQuote& quote) {
        // A fresh line's date or symbol was not stored: no chain can hold its record.
        if (run.isFresh(quote))
            return append(quote);
        const auto ours = appended.find(quote.symbol);
        if (ours != appended.end()) {
            const auto record = ours->second.find(quote.date);
            if (record != ours->second.end())
                return run.rewriteRecord(quote, record->second);
        }
        const auto found = stored.find(quote.symbol, quote.date);
        if (!found) {
            copied = false;
            return false;
        }
        if (!found->sound) {
            // Its chain ends in another symbol's line, or names a place
            // where no record starts: where its quotes lie is not known.
            run.refuseDamagedIndex();
            return false;
        }
        if (!found->chainHasEntries && ours == appended.end())
            return true; // its chain could not be read: nothing is known to replace
        if (!found->offset)
            return append(quote);
        return run.rewriteRecord(quote, *found->offset);
    });

    if (!copied) {
        MessageBox(nullptr, "The index file could not be copied; the database was not changed.", "File Error",
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    return !run.refused() && run.finish();
}
