#pragma once
// Readers of the chunk index X.idx: its trailer, symbol directory and date
// list, and the walk along one symbol's chain of chunk lines.

#include "database/dbfiles.h"

#include <functional>
#include <istream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct IndexTrailer {
    FileOffset directory = 0; // A: where the symbol directory starts
    FileOffset dateList = 0;  // B: where the date list starts
    // Whether the line is two decimal numbers with A <= B <= the file's size;
    // a cut or overwritten chunk index ends in some other line.
    bool sound = false;
};

// The trailer is the file's last complete line, however long it is. A file
// that cannot be read gives 0,0 (not sound).
IndexTrailer readIndexTrailer(std::istream& index);
FileOffset readIndexTrailer(const std::string& indexPath);

// The symbols of the directory; "Can't get idx file." when the file cannot be opened.
std::set<std::string> readIndexSymbols(const std::string& indexPath);
// The dates of the date list that pass isValidIndexDate, widened to eight digits.
std::set<std::string> readIndexDates(const std::string& indexPath);
// Symbol to the decimal offset of its newest chunk line.
DirectoryMap readIndexDirectory(const std::string& indexPath);

// Tells the user an index names something its files do not hold (a chain
// line of another symbol, an offset where no record starts, a record of
// another symbol or date).
void reportCorruptedIndex();

// What a chain walk does where it meets damage: tell the user at once, or
// only note it (the walk is then not sound) for a caller that tells once for
// many walks, or not at all when the files turn out to have been changed.
enum class ChainDamage { tell, note };

// The size of an open stream's file; its state is cleared, its read position left at the end.
FileOffset streamSize(std::istream& in);

// Month below "13", year below "2100", day below "32", compared as text; no lower bound.
bool isValidIndexDate(std::string_view date);

// Where a chain walk reads its chunk lines: an open chunk index as a text
// stream (below), or as blocks of bytes (chunklinereader.h).
class ChunkLines {
public:
    virtual ~ChunkLines() = default;
    // The index's size in bytes.
    virtual FileOffset size() = 0;
    // The line at `offset`, 0 <= offset < size(), as a text stream's getline
    // reads it there; valid until the next call.
    virtual std::string_view lineAt(FileOffset offset) = 0;
};

// Walks the symbol's chain from its newest chunk line at `start` back over the
// PREV links, setting the offset of every valid entry in `out` (entries of older
// lines win). Ends at PREV 0, at `limit` entries, or at the line at 0 when that
// belongs to another symbol. A foreign line elsewhere, an offset outside the
// file or a line met twice is reported as a corrupted index and ends the walk;
// what was collected stays. A negative start means "no chain".
void readChunkChain(std::istream& index, FileOffset start, OffsetMap& out, const std::string& symbol, int limit);
// The entries readChunkChain puts into an empty map, as a list.
DatedOffsets readChainEntries(std::istream& index, FileOffset start, const std::string& symbol, int limit);
// The same read from chunk lines, and whether the chain met no damage.
struct ChainWalk {
    DatedOffsets entries;
    bool sound = true;
};
ChainWalk walkChainEntries(ChunkLines& index, FileOffset start, const std::string& symbol, int limit,
                           ChainDamage damage = ChainDamage::tell);
ChainWalk walkChainEntries(std::istream& index, FileOffset start, const std::string& symbol, int limit,
                           ChainDamage damage = ChainDamage::tell);
// Writes the entries into `out`, over what it holds for their dates.
void addEntries(const DatedOffsets& entries, OffsetMap& out);

// Takes one valid chain entry: its date (eight digits) and record offset.
using ChainVisitor = std::function<void(std::string_view date, FileOffset offset)>;
// The walk of readChunkChain with the entries handed to `take` in walk order
// (so of several entries of a date, the last one taken is the one that
// counts), asking `enough` after each chunk line whether to end there. False
// when it reported a corrupted index.
bool walkChunkChain(std::istream& index, FileOffset start, const std::string& symbol, const ChainVisitor& take,
                    const std::function<bool()>& enough);
bool walkChunkChain(ChunkLines& index, FileOffset start, const std::string& symbol, const ChainVisitor& take,
                    const std::function<bool()>& enough, ChainDamage damage = ChainDamage::tell);

// That walk taken one chunk line at a time, so that several walks can go on
// side by side (a ranking walks all its chains down the file together).
class ChainCursor {
public:
    // A negative start: no chain, the walk is over at once.
    ChainCursor(FileOffset start, std::string symbol, ChainDamage damage = ChainDamage::tell);

    bool done() const { return done_; }
    // Whether the walk met no damage (nothing was told or noted).
    bool sound() const { return sound_; }
    // Where the line the next step reads starts.
    FileOffset next() const { return current_; }
    const std::string& symbol() const { return symbol_; }

    // Reads the line at next() from `index` (of `size` bytes), hands its valid
    // entries to `take` and moves to the line before it, or ends the walk.
    void step(ChunkLines& index, FileOffset size, const ChainVisitor& take);
    // Ends the walk where it is.
    void stop() { done_ = true; }

private:
    bool firstVisit(FileOffset offset);

    std::string symbol_;
    FileOffset current_;
    ChainDamage damage_;
    bool done_;
    bool sound_ = true;
    // The lines read. A sound chain runs down the file, so while every step
    // went down no line can come again; the set is made at the first that did not.
    std::vector<FileOffset> visited_;
    std::set<FileOffset> visitedSet_;
    std::vector<std::pair<std::string_view, FileOffset>> entries_; // views into the line read
};

// For each symbol of `symbols` that `directory` lists, adds its chain's entries
// to its map in `cache` (created when absent).
void readChainsForSymbols(const std::set<std::string>& symbols, const std::string& indexPath, IndexCache& cache,
                          const DirectoryMap& directory);

// The chain head of a symbol as the directory gives it, or -1 when it has none.
FileOffset chainStart(const DirectoryMap& directory, const std::string& symbol);
