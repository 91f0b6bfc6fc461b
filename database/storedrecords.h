#pragma once
// Where the records stored before an update lie, for the update that has no
// full index: the symbols' chunk chains, walked in a copy of the chunk index
// taken when the first walk is needed (in memory, or in X.tmp when memory for
// it cannot be had), so that what the update writes never changes them.

#include "database/dbfiles.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class StoredRecords {
public:
    // `directory` (kept by reference): the chain heads when the update began.
    // The chunk index at `idxPath` must still be as it was then when the first
    // walk copies it (an update writes nothing before it ends); a copy larger
    // than `memoryCopyLimit` goes to `tmpPath`, which is removed at the end.
    // The walked chains held at once have at most `heldEntryBound` entries
    // (16 bytes each) together; beyond that the chains held longest are let
    // go and walked again when needed.
    // `recordsEnd`: the size of the record file, where every entry's record must start before.
    StoredRecords(const DirectoryMap& directory, std::string idxPath, std::string tmpPath, FileOffset recordsEnd,
                  std::size_t memoryCopyLimit, std::size_t heldEntryBound);
    ~StoredRecords();
    StoredRecords(const StoredRecords&) = delete;
    StoredRecords& operator=(const StoredRecords&) = delete;

    struct Found {
        // The walk met no damage (not told): no chain line of another symbol,
        // and every entry at a record's start within the record file.
        bool sound = true;
        bool chainHasEntries = false;   // whether its walk gave any valid entry at all
        std::optional<FileOffset> offset; // the record of the symbol on the date
    };
    // The stored record of a symbol of the directory on a date (yyyymmdd), as
    // a walk of its whole chain gives it (of several entries of a date, the
    // one of the oldest chunk line). Nothing when the copy of the chunk index
    // could not be made.
    std::optional<Found> find(const std::string& symbol, const std::string& date);

private:
    // A date that is not eight digits cannot be a quote's: it gets no key.
    using DateKey = std::uint32_t;
    struct Chain {
        bool walked = false;
        bool sound = true;
        bool hasEntries = false;
        DateKey newest = 0;
        bool held = false; // its entries are in memory
        std::vector<std::pair<DateKey, FileOffset>> entries; // by date, one a date
    };

    bool makeCopy();
    // The copy of the chunk index open at `fd`: in memory, or in X.tmp.
    bool copyFrom(int fd);
    void walk(const std::string& symbol, Chain& chain);
    void makeRoomFor(std::size_t entries);

    const DirectoryMap& directory_;
    std::string idxPath_;
    std::string tmpPath_;
    FileOffset recordsEnd_;
    std::size_t memoryCopyLimit_;
    std::size_t heldEntryBound_;
    std::unique_ptr<std::istream> copy_;
    bool copyFailed_ = false;
    std::unordered_map<std::string, Chain> chains_;
    // The symbols whose entries are held, oldest first, and how many entries they hold together.
    std::deque<std::string> held_;
    std::size_t heldEntries_ = 0;
};
