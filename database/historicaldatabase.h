#pragma once
// One open quote database, named by the path of its record file X.nxt. It keeps
// where records lie: the index cache (per symbol, filled on demand by history
// loads) and, once loaded, the full index. No file stays open between calls.
//
// Operations that pump window messages (creation, update, index load, history
// load) let other commands run meanwhile; while one runs, every further
// operation on the same database is refused with a message, and the owner must
// not delete the database (ask isBusy()).
//
// Other programs may use the same files: every operation holds the database's
// lock (dblock.h) while it runs, reading beside other readers, changing the
// files alone. An interrupted change is undone at the open and before any
// operation; while it cannot be (its journal cannot be read, is damaged, or a
// file cannot be written), no operation reads the database, and the user is
// told once. A loaded full index is used only while the record file and both
// indexes are the files it was loaded from (filestate.h), or as this
// program's own changes left them; after another program's change it is
// loaded again, under the lock, before anything reads or writes through it.

#include "database/chainwalkcache.h"
#include "database/database.h"
#include "database/filestate.h"
#include "database/indexcachemaps.h"
#include "database/journal.h"
#include "database/sortbars.h"

#include <functional>
#include <optional>

class DatabaseLock;
class RecordReader;

class HistoricalDataBase : public DataBase {
public:
    explicit HistoricalDataBase(std::string path);
    ~HistoricalDataBase() override;

    void getTicker(Ticker& ticker, const std::string& symbol) override;
    // Rewrites the symbol list; the number of symbols written, or -1 when the
    // list could not be written (the user has been told) or the database is busy.
    int writeSymbolFile() override;
    bool updateFromText(const std::string& quoteFile, TWaitWin* wait) override;
    bool createFromText(const std::string& quoteFile, TWaitWin* wait) override;
    std::string fileName() const override { return nxtPath; }
    void cacheChainEntries(const std::set<std::string>& symbols, const DirectoryMap& directory) override;
    void cacheSymbolEntries(const std::string& symbol, const SymbolChanges& changes,
                            const DirectoryMap& directory) override;
    void cacheLinkedEntries(const std::string& symbol, const SymbolChanges& changes,
                            const DirectoryMap& directory) override;
    void clearIndexCache() override { indexCache.clear(); }
    void loadFullIndex(TWaitWin* wait) override;
    void saveFullIndex(TWaitWin* wait) override;
    // The symbol's whole date-to-offset map: from the full index when loaded,
    // else from its chain at `chunkOffset` (negative: no chain) in the open
    // chunk index. Only dates with a record are entered; `count` is unused
    // (readSortBars is the ranking's read, which looks up only what it needs).
    void getIndexEntries(std::istream& chunkIndex, FileOffset chunkOffset, OffsetMap& out, const std::string& symbol,
                         int count) override;
    int readHlc(std::istream& records, const std::string& symbol, const OffsetMap& offsets, double* high,
                double* low, double* close, int count) override;

    // The ranking's read of a batch of symbols, under one lock: for each
    // chain, when its index has a record on `date` and at least `count`
    // entries, its newest `count` loadable records as readOhlcv reads them
    // from the whole date-to-offset map (fillSortBars). Only the newest
    // entries are looked up: from the full index when loaded, else from the
    // chains in the open chunk index, walked together. A damaged index is
    // noted per symbol (SortBars::damaged), not told. False, and nothing
    // filled, when the database could not be read (the user has been told).
    bool readSortBars(ChunkLines& chunkIndex, const std::vector<ChainHead>& chains, RecordReader& records,
                      const std::string& date, int count, SortBars& bars);

    // Runs `read` under the database's lock for reading, once an interrupted
    // change has been undone; false, without running it, when the database
    // cannot be read (the user has been told).
    bool readLocked(const std::function<void()>& read);

    std::set<std::string> symbols();
    std::set<std::string> dates();
    // The newest `count` records of `offsets`, split-adjusted, newest in slot
    // count - 1; slots without a record are 0. Returns how many slots are real.
    int readOhlcv(std::istream& records, const std::string& symbol, const OffsetMap& offsets, double* open,
                  double* high, double* low, double* close, double* volume, int count);
    // The stored quote of a symbol on a date (yyyymmdd) whose history was loaded
    // since the last update. Without one, or when the stored record does not
    // match, the user is told, the outputs stay as they were and false is returned.
    bool readQuote(const std::string& symbol, const std::string& date, std::string& open, std::string& high,
                   std::string& low, std::string& close, std::string& volume);
    // Rewrites that quote in its place; refused, with a message, when it is not
    // found, does not match, would not fit, could not be written or another
    // operation runs. True only when the record was written.
    bool replaceQuote(const std::string& symbol, const std::string& date, const std::string& open,
                      const std::string& high, const std::string& low, const std::string& close,
                      const std::string& volume);
    // Where the index cache has the record of `symbol` on `date`, if it has it.
    std::optional<FileOffset> recordOffset(const std::string& symbol, const std::string& date) const;
    std::string indexFileName() const { return dbfile::indexPath(nxtPath); }

    bool isBusy() const { return busy_; }
    // The last operation was refused and the user told why: another program
    // holds the database, an interrupted change cannot be undone, another
    // operation runs, or (a history load) its record file or chunk index is
    // no plain file that can be read. A run of reads (a ranking) ends there.
    bool lastRefused() const { return lastRefused_; }
    // The last history load (getTicker) met a damaged index and told the
    // user: a damaged chain ("Corrupted index -- please rebuild.") or an entry
    // that is not its symbol's record ("Bad Index Entry.", answered Yes to
    // skip such entries or No to keep only what was loaded before it).
    bool lastLoadMetDamage() const { return lastLoadMetDamage_; }
    bool hasFullIndex() const { return !fullIndex.empty(); }

private:
    class Operation;
    friend class Operation;
    class RenameMerge;

    // The symbol's entries in the full index (none when it does not hold the
    // symbol); the same list again while the full index stays as it is.
    IndexCacheMaps::Entries fullIndexEntries(const std::string& symbol);
    SortEntries sortEntries(ChunkLines& chunkIndex, const ChainHead& chain, const std::string& date, int count) const;
    // recordOffset, telling the user when the quote is not known.
    std::optional<FileOffset> quoteToEdit(const std::string& symbol, const std::string& date) const;

    // Takes the database's lock for one operation, undoing an interrupted
    // change first; false after telling the user why not.
    bool lock(DatabaseLock& lock, bool write);
    // Tells the user what became of an interrupted change; false when the
    // database must not be read (for an operation that would write, if `write`).
    bool settle(const Recovery& recovery, bool write = false);
    // Tells the user another program holds the database.
    void tellBusy(bool write);
    // Whether a full index is loaded and the files changed since it was
    // loaded or since this program last changed them (call under the lock).
    bool fullIndexIsStale() const;
    // Loads the full index again when it is stale.
    void keepFullIndexCurrent();
    // Reads the full index, noting the files it describes as they were before the read.
    void readFullIndexNow(TWaitWin* wait);
    // After this program's own change: the loaded full index describes the files as they are now.
    void noteFullIndexFiles();

    std::string nxtPath;
    IndexCacheMaps indexCache;
    ChainWalkCache keptWalks;
    FullIndex fullIndex;
    DateColumns dateColumns;
    std::optional<DatabaseFileStates> fullIndexFiles_; // the files the loaded full index describes
    struct FullIndexed {
        std::string symbol;
        IndexCacheMaps::Entries entries;
    };
    FullIndexed lastFullIndexed_; // forgotten whenever the full index changes
    bool busy_ = false;
    bool lastRefused_ = false;
    bool lastLoadMetDamage_ = false;
    bool blockedTold_ = false; // the user knows the database cannot be read
    bool busyTold_ = false;    // the user knows another program changes the database
};

// Every symbol of the database whose record file is `recordFilePath`, read from its chunk index.
std::set<std::string> readSymbolSet(const std::string& recordFilePath);
