#pragma once
// The chunk chains a database object has walked, and the symbol directory it
// read, kept for the next history loads while X.idx stays the file it was,
// unchanged (filestate.h): a symbol plotted again reads no chunk line.
// Writers never change a chunk line in place, and every change of X.idx
// changes its size or times; the heads of the directory are compared too. Only walks that met no damage are kept, so
// a damaged chain is reported at every load, as before.

#include "database/dbfiles.h"
#include "database/filestate.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

class ChainWalkCache {
public:
    using Entries = std::shared_ptr<const DatedOffsets>;

    // Forgets what was kept unless X.idx at `indexPath` is still the file it
    // was read from (call it under the database's lock, before the reads).
    void revalidate(const std::string& indexPath);

    // The directory as kept, read from `indexPath` when there is none.
    const DirectoryMap& directory(const std::string& indexPath);

    // The walk of `name`'s chain from `head`, if kept.
    Entries find(const std::string& name, FileOffset head) const;
    // Keeps a sound walk; the oldest ones go past a few names or entries.
    void keep(const std::string& name, FileOffset head, Entries entries);

private:
    struct Walk {
        std::string name;
        FileOffset head = 0;
        Entries entries;
    };
    std::optional<FileState> state_; // of the file that what is kept comes from
    std::optional<DirectoryMap> directory_;
    std::deque<Walk> walks_; // oldest first
    std::size_t keptEntries_ = 0;
};
