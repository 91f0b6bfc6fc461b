#include "database/historicaldatabase.h"

#include "database/chainentrycheck.h"
#include "database/chunklinereader.h"
#include "database/createdatabase.h"
#include "database/dblock.h"
#include "database/fullindex.h"
#include "database/indexreaders.h"
#include "database/journal.h"
#include "database/readablefiles.h"
#include "database/records.h"
#include "database/seriesloaders.h"
#include "database/symbollist.h"
#include "database/tickerloader.h"
#include "database/updatedatabase.h"
#include "platform/base/uiservices.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <sys/stat.h>

// Marks the database busy for the length of one operation and holds its lock,
// or refuses the operation when another one is still running, another program
// holds the database, or an interrupted change cannot be undone.
class HistoricalDataBase::Operation {
public:
    enum class Kind { Read, Write };

    Operation(HistoricalDataBase& database, Kind kind) : database_(database)
    {
        database_.lastRefused_ = true;
        if (database_.busy_) {
            MessageBox(nullptr, "The database is busy with another operation. Please try again when it has ended.",
                       "Database Error", MB_OK | MB_ICONWARNING);
            return;
        }
        // Busy already while it waits for another program's lock, since the wait lets other commands run.
        database_.busy_ = true;
        admitted_ = database_.lock(lock_, kind == Kind::Write);
        database_.busy_ = admitted_;
        database_.lastRefused_ = !admitted_;
    }
    ~Operation()
    {
        if (admitted_)
            database_.busy_ = false;
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    explicit operator bool() const { return admitted_; }

private:
    HistoricalDataBase& database_;
    DatabaseLock lock_;
    bool admitted_ = false;
};

HistoricalDataBase::HistoricalDataBase(std::string path) : nxtPath(std::move(path))
{
    // A change that a crash interrupted is undone before anything reads the
    // files; while another program changes them, the first operation waits.
    const Recovery recovery = recoverJournal(nxtPath, std::chrono::milliseconds(0));
    if (recovery.state != Recovery::State::Busy)
        settle(recovery);
}

bool HistoricalDataBase::settle(const Recovery& recovery, bool write)
{
    switch (recovery.state) {
    case Recovery::State::Sound:
        break;
    case Recovery::State::Recovered:
        MessageBox(nullptr, recovery.message, "Kestrova Error", MB_OK | MB_ICONWARNING);
        break;
    case Recovery::State::Busy:
        tellBusy(write);
        return false;
    case Recovery::State::Blocked:
        // Said once: every later operation is refused quietly until the journal can be dealt with.
        if (!blockedTold_)
            MessageBox(nullptr, recovery.message, "Kestrova Error", MB_OK | MB_ICONWARNING);
        blockedTold_ = true;
        return false;
    }
    blockedTold_ = false;
    return true;
}

void HistoricalDataBase::tellBusy(bool write)
{
    // A reading run (a ranking reads symbol by symbol) says so once, not once a symbol.
    if (write || !busyTold_)
        tellHeldByAnotherProgram();
    busyTold_ = !write;
}

bool HistoricalDataBase::lock(DatabaseLock& lock, bool write)
{
    for (;;) {
        switch (lock.take(nxtPath, write ? DatabaseLock::Level::Write : DatabaseLock::Level::Read)) {
        case DatabaseLock::Result::Taken:
            break;
        case DatabaseLock::Result::Busy:
            tellBusy(write);
            return false;
        case DatabaseLock::Result::CannotLock:
            tellCannotLock(lock, write ? "the database was not changed." : "the database was not read.");
            return false;
        }
        // Holding either byte, no other program is amid a commit: a journal now belongs to none that lives.
        struct stat status {};
        if (::lstat(dbfile::journalPath(nxtPath).c_str(), &status) != 0 && errno == ENOENT) {
            busyTold_ = false;
            blockedTold_ = false;
            return true;
        }
        if (!write)
            lock.release(); // the rollback takes the database alone
        if (!settle(recoverJournal(nxtPath), write))
            return false;
        if (write)
            return true;
    }
}

HistoricalDataBase::~HistoricalDataBase()
{
    assert(!busy_ && "a database must not be deleted while one of its operations runs");
}

std::set<std::string> readSymbolSet(const std::string& recordFilePath)
{
    return readIndexSymbols(dbfile::indexPath(recordFilePath));
}

int HistoricalDataBase::writeSymbolFile()
{
    const Operation operation(*this, Operation::Kind::Write);
    if (!operation)
        return -1;
    const std::set<std::string> symbols = readSymbolSet(nxtPath);
    return writeSymbolList(dbfile::symbolListPath(nxtPath), symbols) ? static_cast<int>(symbols.size()) : -1;
}

bool HistoricalDataBase::createFromText(const std::string& quoteFile, TWaitWin* wait)
{
    const Operation operation(*this, Operation::Kind::Write);
    return operation && createDatabase(quoteFile, wait);
}

bool HistoricalDataBase::updateFromText(const std::string& quoteFile, TWaitWin* wait)
{
    const Operation operation(*this, Operation::Kind::Write);
    if (!operation || !databaseFilesReadable(nxtPath, "File Error"))
        return false;
    // Cached positions may hold a changed name's records: an update decides
    // where each line goes from the index files alone, and the cache is
    // filled anew from the files it leaves.
    indexCache.clear();
    if (fullIndexIsStale()) {
        // A chunk index that no longer leads to the records is told as that,
        // once, before a full index read against those records would be
        // called damaged in other words.
        fullIndex.clear();
        if (!newestChainLinesLeadToOwnRecords(nxtPath)) {
            reportCorruptedIndex();
            return false;
        }
        readFullIndexNow(nullptr);
    }
    const bool updated = updateDatabase(quoteFile, nxtPath, wait, fullIndex, dateColumns);
    lastFullIndexed_ = {};
    noteFullIndexFiles();
    return updated;
}

void HistoricalDataBase::loadFullIndex(TWaitWin* wait)
{
    const Operation operation(*this, Operation::Kind::Read);
    if (operation)
        readFullIndexNow(wait);
}

void HistoricalDataBase::readFullIndexNow(TWaitWin* wait)
{
    // Taken before the read: a change during it (where no lock can be had) shows at the next check.
    const auto files = databaseFileStatesOf(nxtPath);
    readFullIndex(dbfile::fullIndexPath(nxtPath), nxtPath, wait, fullIndex, dateColumns);
    lastFullIndexed_ = {};
    fullIndexFiles_ = files;
}

bool HistoricalDataBase::fullIndexIsStale() const
{
    if (fullIndex.empty())
        return false;
    const auto files = databaseFileStatesOf(nxtPath);
    return !files || files != fullIndexFiles_;
}

void HistoricalDataBase::keepFullIndexCurrent()
{
    if (!fullIndexIsStale())
        return;
    // Another program appended, rewrote or replaced the files: an offset may
    // now name another record, or none. (A full index that can no longer be
    // read is not kept either: the database is then used without one.)
    fullIndex.clear();
    readFullIndexNow(nullptr);
}

void HistoricalDataBase::noteFullIndexFiles()
{
    if (!fullIndex.empty())
        fullIndexFiles_ = databaseFileStatesOf(nxtPath);
}

void HistoricalDataBase::saveFullIndex(TWaitWin* wait)
{
    const Operation operation(*this, Operation::Kind::Write);
    if (operation)
        writeFullIndex(dbfile::fullIndexPath(nxtPath), wait, indexCache.maps());
}

bool HistoricalDataBase::readLocked(const std::function<void()>& read)
{
    const Operation operation(*this, Operation::Kind::Read);
    if (operation)
        read();
    return static_cast<bool>(operation);
}

std::set<std::string> HistoricalDataBase::symbols()
{
    const Operation operation(*this, Operation::Kind::Read);
    return operation ? readSymbolSet(nxtPath) : std::set<std::string>();
}

std::set<std::string> HistoricalDataBase::dates()
{
    const Operation operation(*this, Operation::Kind::Read);
    return operation ? readIndexDates(indexFileName()) : std::set<std::string>();
}

IndexCacheMaps::Entries HistoricalDataBase::fullIndexEntries(const std::string& symbol)
{
    if (lastFullIndexed_.entries && lastFullIndexed_.symbol == symbol)
        return lastFullIndexed_.entries;
    DatedOffsets entries;
    const auto array = fullIndex.find(symbol);
    if (array != fullIndex.end()) {
        entries.reserve(std::min(array->second.size(), dateColumns.size()));
        for (const auto& [date, column] : dateColumns) {
            const auto index = static_cast<std::size_t>(column);
            if (index < array->second.size() && array->second[index] != 0)
                entries.emplace_back(date, array->second[index]);
        }
    }
    lastFullIndexed_ = {symbol, std::make_shared<const DatedOffsets>(std::move(entries))};
    return lastFullIndexed_.entries;
}

void HistoricalDataBase::cacheChainEntries(const std::set<std::string>& symbols, const DirectoryMap& directory)
{
    readChainsForSymbols(symbols, indexFileName(), indexCache.changeAll(), directory);
}

namespace {

// Writes the entries dated before the change into `into`, over what it holds
// for those dates. (Editing checks the stored record's symbol, so a quote of the
// other name found here is refused rather than rewritten.)
void mergeBefore(const OffsetMap& from, const std::string& changeDate, OffsetMap& into)
{
    for (auto entry = from.begin(); entry != from.end() && entry->first < changeDate; ++entry)
        into[entry->first] = entry->second;
}

std::string valueOr(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

// The chunk chains walked for one history load: each name's chain is read
// once (or taken from the walks the database kept), and what it gave serves
// both the index cache and the history.
class ChainWalks {
public:
    ChainWalks(std::string indexPath, const DirectoryMap& directory, ChainWalkCache& kept)
        : indexPath_(std::move(indexPath)), directory_(directory), kept_(kept)
    {
    }

    // The name's chain as readChainEntries reads it from the name's head in
    // the directory; nothing when the directory has none.
    const ChainWalkCache::Entries& of(const std::string& name)
    {
        auto walked = walked_.find(name);
        if (walked == walked_.end())
            walked = walked_.emplace(name, walk(name)).first;
        return walked->second;
    }
    // A walk met a damaged chain and told the user so.
    bool metDamage() const { return metDamage_; }

private:
    ChainWalkCache::Entries walk(const std::string& name)
    {
        const FileOffset start = chainStart(directory_, name);
        if (start < 0)
            return std::make_shared<const DatedOffsets>();
        if (auto kept = kept_.find(name, start))
            return kept;
        if (!index_)
            index_.emplace(indexPath_);
        ChainWalk walk = walkChainEntries(*index_, start, name, dbfile::kChainEntryLimit);
        auto entries = std::make_shared<const DatedOffsets>(std::move(walk.entries));
        if (walk.sound)
            kept_.keep(name, start, entries);
        else
            metDamage_ = true;
        return entries;
    }

    const std::string indexPath_;
    const DirectoryMap& directory_;
    ChainWalkCache& kept_;
    std::optional<ChunkLineReader> index_; // opened at the first walk
    std::map<std::string, ChainWalkCache::Entries> walked_;
    bool metDamage_ = false;
};

} // namespace

// One filling of the index cache across symbol changes. A name whose filling is
// already under way is not followed again, so a cycle of renames ends.
class HistoricalDataBase::RenameMerge {
public:
    RenameMerge(HistoricalDataBase& database, const SymbolChanges& changes, const DirectoryMap& directory,
                ChainWalks& walks)
        : database_(database), changes_(changes), directory_(directory), walks_(walks)
    {
    }

    // The name's own entries; a replaced (second) name merges with the name that
    // took it over, and both end up holding the merged entries.
    void symbolEntries(const std::string& symbol)
    {
        if (!underWay_.insert(symbol).second)
            return;
        if (!changes_.isSecondName(symbol)) {
            cacheOwn(symbol);
            return;
        }
        const std::string first = changes_.secondToFirst.at(symbol);
        if (changes_.isSecondName(first))
            symbolEntries(first);
        else if (database_.indexCache.maps().count(first) == 0 && underWay_.count(first) == 0)
            cache(first) = own(first);
        mergeBefore(own(symbol), valueOr(changes_.firstToDate, first), cache(first));
        cache(symbol) = cache(first);
    }

    // For a first name, the entries of the name it took over dated before the change.
    void linkedEntries(const std::string& symbol)
    {
        if (!changes_.isFirstName(symbol) || !underWay_.insert(symbol).second)
            return;
        const std::string second = changes_.firstToSecond.at(symbol);
        const std::string changeDate = valueOr(changes_.firstToDate, symbol);
        mergeBefore(own(second), changeDate, cache(symbol));
        if (changes_.isFirstName(second) && underWay_.count(second) == 0) {
            linkedEntries(second);
            mergeBefore(cache(second), changeDate, cache(symbol));
        }
    }

private:
    // The own entries of a name: its full-index entries, or else its map once
    // its chain has been added to it.
    OffsetMap own(const std::string& name)
    {
        if (database_.fullIndex.count(name) != 0) {
            const auto entries = database_.fullIndexEntries(name);
            return OffsetMap(entries->begin(), entries->end());
        }
        cacheChain(name);
        const auto cached = database_.indexCache.maps().find(name);
        return cached == database_.indexCache.maps().end() ? OffsetMap() : cached->second;
    }

    // Writes the name's own entries into its map.
    void cacheOwn(const std::string& name)
    {
        if (database_.fullIndex.count(name) == 0) {
            cacheChain(name);
            return;
        }
        const auto entries = database_.fullIndexEntries(name);
        if (!entries->empty() && !database_.indexCache.holdsJust(name, entries))
            database_.indexCache.add(name, entries);
    }

    // What cacheChainEntries does for the one name, from its walk.
    void cacheChain(const std::string& name)
    {
        if (chainStart(directory_, name) < 0)
            return;
        const ChainWalkCache::Entries& walked = walks_.of(name);
        // A map that took this very walk last holds its entries: adding them again changes nothing.
        if (database_.indexCache.holdsJust(name, walked))
            return;
        OffsetMap& cached = cache(name);
        // At the entry limit, where the walk ends depends on what the map held before.
        if (cached.size() + walked->size() < static_cast<std::size_t>(dbfile::kChainEntryLimit))
            database_.indexCache.add(name, walked);
        else
            database_.cacheChainEntries({name}, directory_);
    }

    OffsetMap& cache(const std::string& name) { return database_.indexCache.change(name); }

    HistoricalDataBase& database_;
    const SymbolChanges& changes_;
    const DirectoryMap& directory_;
    ChainWalks& walks_;
    std::set<std::string> underWay_;
};

void HistoricalDataBase::getTicker(Ticker& ticker, const std::string& symbol)
{
    lastLoadMetDamage_ = false;
    const Operation operation(*this, Operation::Kind::Read);
    if (!operation)
        return;
    if (!databaseFilesReadable(nxtPath, "Ticker Error")) {
        lastRefused_ = true;
        return;
    }
    keepFullIndexCurrent();
    const SymbolChanges changes = readSymbolChanges("changes.txt");
    keptWalks.revalidate(indexFileName());
    const DirectoryMap& directory = keptWalks.directory(indexFileName());
    ChainWalks walks(indexFileName(), directory, keptWalks);
    RenameMerge(*this, changes, directory, walks).symbolEntries(symbol);
    RenameMerge(*this, changes, directory, walks).linkedEntries(symbol);
    // The history is the symbol's own records, read from its chain only where
    // the full index has none of them.
    const auto fullIndexed = fullIndexEntries(symbol);
    const bool loaded =
        loadTicker(ticker, symbol, nxtPath, fullIndexed->empty() ? *walks.of(symbol) : *fullIndexed, changes);
    lastLoadMetDamage_ = !loaded || walks.metDamage();
}

void HistoricalDataBase::cacheSymbolEntries(const std::string& symbol, const SymbolChanges& changes,
                                            const DirectoryMap& directory)
{
    keptWalks.revalidate(indexFileName());
    ChainWalks walks(indexFileName(), directory, keptWalks);
    RenameMerge(*this, changes, directory, walks).symbolEntries(symbol);
}

void HistoricalDataBase::cacheLinkedEntries(const std::string& symbol, const SymbolChanges& changes,
                                            const DirectoryMap& directory)
{
    keptWalks.revalidate(indexFileName());
    ChainWalks walks(indexFileName(), directory, keptWalks);
    RenameMerge(*this, changes, directory, walks).linkedEntries(symbol);
}

void HistoricalDataBase::getIndexEntries(std::istream& chunkIndex, FileOffset chunkOffset, OffsetMap& out,
                                         const std::string& symbol, int)
{
    const Operation operation(*this, Operation::Kind::Read);
    if (!operation)
        return;
    keepFullIndexCurrent();
    if (fullIndex.count(symbol) == 0)
        readChunkChain(chunkIndex, chunkOffset, out, symbol, dbfile::kChainEntryLimit);
    else
        for (const auto& [date, offset] : *fullIndexEntries(symbol))
            out[date] = offset;
}

SortEntries HistoricalDataBase::sortEntries(ChunkLines& chunkIndex, const ChainHead& chain, const std::string& date,
                                            int count) const
{
    const auto array = fullIndex.find(chain.symbol);
    return array == fullIndex.end() ? newestChainEntries(chunkIndex, {chain}, date, count).front()
                                    : newestFullIndexEntries(array->second, dateColumns, date, count);
}

bool HistoricalDataBase::readSortBars(ChunkLines& chunkIndex, const std::vector<ChainHead>& chains,
                                      RecordReader& records, const std::string& date, int count, SortBars& bars)
{
    bars.reset(chains.size(), count);
    const Operation operation(*this, Operation::Kind::Read);
    if (!operation)
        return false;
    keepFullIndexCurrent();
    // The chains of symbols the full index does not hold are walked together.
    std::vector<SortEntries> entries(chains.size());
    std::vector<ChainHead> walked;
    std::vector<std::size_t> walkedChain;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (const auto array = fullIndex.find(chains[i].symbol); array != fullIndex.end()) {
            entries[i] = newestFullIndexEntries(array->second, dateColumns, date, count);
        } else {
            walked.push_back(chains[i]);
            walkedChain.push_back(i);
        }
    }
    std::vector<SortEntries> walks = newestChainEntries(chunkIndex, walked, date, count);
    for (std::size_t w = 0; w < walks.size(); ++w)
        entries[walkedChain[w]] = std::move(walks[w]);
    fillSortBars(
        nxtPath, chains, std::move(entries),
        [&](std::size_t chain, int wanted) { return sortEntries(chunkIndex, chains[chain], date, wanted); }, records,
        count, bars);
    return true;
}

int HistoricalDataBase::readOhlcv(std::istream& records, const std::string& symbol, const OffsetMap& offsets,
                                  double* open, double* high, double* low, double* close, double* volume, int count)
{
    const Operation operation(*this, Operation::Kind::Read);
    return operation ? loadOhlcvSeries(records, symbol, nxtPath, offsets, open, high, low, close, volume, count) : 0;
}

int HistoricalDataBase::readHlc(std::istream& records, const std::string& symbol, const OffsetMap& offsets,
                                double* high, double* low, double* close, int count)
{
    const Operation operation(*this, Operation::Kind::Read);
    return operation ? loadHlcSeries(records, symbol, nxtPath, offsets, high, low, close, count) : 0;
}

std::optional<FileOffset> HistoricalDataBase::recordOffset(const std::string& symbol, const std::string& date) const
{
    const auto cached = indexCache.maps().find(symbol);
    if (cached == indexCache.maps().end())
        return std::nullopt;
    const auto entry = cached->second.find(date);
    if (entry == cached->second.end())
        return std::nullopt;
    return entry->second;
}

std::optional<FileOffset> HistoricalDataBase::quoteToEdit(const std::string& symbol, const std::string& date) const
{
    const auto offset = recordOffset(symbol, date);
    if (!offset)
        MessageBox(nullptr, "No stored quote of " + symbol + " on " + date + " is known. Plot the symbol again.",
                   "Ticker Error", MB_OK | MB_ICONWARNING);
    return offset;
}

bool HistoricalDataBase::readQuote(const std::string& symbol, const std::string& date, std::string& open,
                                   std::string& high, std::string& low, std::string& close, std::string& volume)
{
    const Operation operation(*this, Operation::Kind::Read);
    const auto offset = operation ? quoteToEdit(symbol, date) : std::nullopt;
    QuoteFields quote;
    if (!offset || !readRecord(nxtPath, *offset, symbol, date, quote))
        return false;
    open = quote.open;
    high = quote.high;
    low = quote.low;
    close = quote.close;
    volume = quote.volume;
    return true;
}

bool HistoricalDataBase::replaceQuote(const std::string& symbol, const std::string& date, const std::string& open,
                                      const std::string& high, const std::string& low, const std::string& close,
                                      const std::string& volume)
{
    const Operation operation(*this, Operation::Kind::Write);
    const auto offset = operation ? quoteToEdit(symbol, date) : std::nullopt;
    if (!offset)
        return false;
    // Rewritten in place, no record moves: a full index that was current still is.
    const bool current = !fullIndex.empty() && databaseFileStatesOf(nxtPath) == fullIndexFiles_;
    if (!replaceRecord(nxtPath, *offset, date, symbol, {open, high, low, close, volume}))
        return false;
    if (current)
        noteFullIndexFiles();
    return true;
}
