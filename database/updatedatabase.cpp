#include "database/updatedatabase.h"

#include "database/indexreaders.h"
#include "database/updaterun.h"
#include "platform/base/uiservices.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr std::size_t kIndexCacheBound = 600;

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

// The copy of the chunk index that chain walks read while the index is rewritten.
class IndexCopy {
public:
    explicit IndexCopy(std::string tmpPath) : tmpPath_(std::move(tmpPath)) {}
    ~IndexCopy()
    {
        source_.reset();
        std::error_code ignored;
        std::filesystem::remove(tmpPath_, ignored);
    }
    IndexCopy(const IndexCopy&) = delete;
    IndexCopy& operator=(const IndexCopy&) = delete;

    // In memory when it fits `memoryLimit` (and memory can be had), else in X.tmp.
    bool make(const std::string& idxPath, std::size_t memoryLimit)
    {
        std::error_code error;
        const auto size = std::filesystem::file_size(idxPath, error);
        if (error)
            return false;
        if (size <= memoryLimit && copyToMemory(idxPath, size))
            return true;
        return copyToFile(idxPath, size);
    }
    std::istream& stream() { return *source_; }

private:
    bool copyToMemory(const std::string& idxPath, std::uintmax_t size)
    {
        try {
            std::string bytes(static_cast<std::size_t>(size), '\0');
            std::ifstream in(idxPath, std::ios::binary);
            if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
                return false;
            source_ = std::make_unique<std::istringstream>(std::move(bytes));
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    bool copyToFile(const std::string& idxPath, std::uintmax_t size)
    {
        std::error_code error;
        std::filesystem::copy_file(idxPath, tmpPath_, std::filesystem::copy_options::overwrite_existing, error);
        if (error || std::filesystem::file_size(tmpPath_, error) != size || error)
            return false;
        auto file = std::make_unique<platform::TextIfstream>(tmpPath_);
        if (!file->is_open())
            return false;
        source_ = std::move(file);
        return true;
    }

    std::string tmpPath_;
    std::unique_ptr<std::istream> source_;
};

} // namespace

bool updateDatabase(const std::string& quoteFile, const std::string& nxtPath, TWaitWin* wait, FullIndex& fullIndex,
                    DateColumns& dateColumns, IndexCache& indexCache)
{
    if (fullIndex.empty())
        return updateWithoutFullIndex(quoteFile, nxtPath, wait, indexCache);
    UpdateRun run(quoteFile, nxtPath, wait);
    if (!run.start())
        return false;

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
        if (slot && *slot != 0) {
            run.rewriteRecord(quote, *slot);
            return true;
        }
        const auto position = append(quote, slot ? "Record replace error" : "Record add error");
        if (!position)
            return false;
        if (slot)
            *slot = *position;
        else
            appended[quote.symbol][quote.date] = *position;
        return true;
    });

    if (waitWinClosed(wait))
        fullIndex.clear(); // cancelled: later loads and updates go the chunk-chain way
    else
        growFullIndex(run, appended, fullIndex, dateColumns);
    indexCache.clear();
    if (!run.finish()) {
        fullIndex.clear(); // it now describes records that were not stored
        return false;
    }
    return true;
}

bool updateWithoutFullIndex(const std::string& quoteFile, const std::string& nxtPath, TWaitWin* wait,
                            IndexCache& indexCache, std::size_t memoryCopyLimit)
{
    UpdateRun run(quoteFile, nxtPath, wait);
    if (!run.start())
        return false;
    IndexCopy copy(dbfile::tempIndexPath(nxtPath));
    if (!copy.make(dbfile::indexPath(nxtPath), memoryCopyLimit)) {
        MessageBox(nullptr, "The index file could not be copied; the database was not changed.", "File Error",
                   MB_OK | MB_ICONWARNING);
        return false;
    }

    IndexCache appended; // this run's records, which the copy of the index does not hold
    const auto boundCache = [&] {
        if (indexCache.size() >= kIndexCacheBound)
            indexCache.erase(indexCache.begin());
    };
    const auto hasEntries = [&](const std::string& symbol) {
        const auto cached = indexCache.find(symbol);
        return cached != indexCache.end() && !cached->second.empty();
    };
    const auto loadChain = [&](const std::string& symbol) {
        boundCache();
        auto& entries = indexCache[symbol];
        readChunkChain(copy.stream(), chainStart(run.startDirectory(), symbol), entries, symbol,
                       dbfile::kChainEntryLimit);
        const auto ours = appended.find(symbol);
        if (ours != appended.end())
            for (const auto& [date, offset] : ours->second)
                entries[date] = offset;
    };
    const auto append = [&](const AcceptedQuote& quote) {
        const auto position = run.appendRecord(quote, -1);
        if (!position) {
            databaseError("Record add error");
            return false;
        }
        indexCache[quote.symbol][quote.date] = *position;
        appended[quote.symbol][quote.date] = *position;
        run.indexAppended(quote, *position);
        return true;
    };

    run.forEachLine([&](const AcceptedQuote& quote) {
        if (run.isFresh(quote)) {
            boundCache();
            if (!hasEntries(quote.symbol) && run.inStartDirectory(quote.symbol))
                loadChain(quote.symbol);
            return append(quote);
        }
        if (!hasEntries(quote.symbol))
            loadChain(quote.symbol);
        if (!hasEntries(quote.symbol))
            return true; // its chain could not be read: nothing is known to replace
        const auto& entries = indexCache[quote.symbol];
        const auto stored = entries.find(quote.date);
        if (stored == entries.end())
            return append(quote);
        run.rewriteRecord(quote, stored->second);
        return true;
    });

    indexCache.clear();
    return run.finish();
}
