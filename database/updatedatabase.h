#pragma once
// Merging a quote text file into an existing database: a line whose symbol and
// date are stored rewrites that record in place, any other line is appended
// with its chunk index entry and full-index triple.

#include "database/dbfiles.h"

#include <cstddef>
#include <string>

class TWaitWin;

// With the full index loaded (`fullIndex` not empty), stored records are found
// in it and it is grown to the new dates and symbols afterwards; closing `wait`
// drops it. Without it, updateWithoutFullIndex does the work. All or nothing:
// the changes are gathered in memory and written through the rollback journal
// at the end. False, with nothing changed, when the quote text file is not
// one, X.nxt or X.idx cannot be read, or an index entry is damaged: one in a
// symbol's newest chunk line (chainentrycheck.h), checked by both updates
// before they read a line, or one the update would go by (it names a place
// where no record of its symbol on its date starts, past the end of the
// record file included): "Corrupted index -- please rebuild." once, and the
// full index is then dropped; or when the files cannot be written (the full
// index is then dropped). True otherwise, also after F4, the closing of
// `wait` or an append error.
bool updateDatabase(const std::string& quoteFile, const std::string& nxtPath, TWaitWin* wait, FullIndex& fullIndex,
                    DateColumns& dateColumns);

// Up to this size the chunk index is copied into memory for the chain walks;
// a larger one (or one that memory cannot hold) is copied to X.tmp.
constexpr std::size_t kIndexMemoryCopyLimit = std::size_t{1} << 30;

// The walked chunk chains an update holds at once have at most this many
// entries together (64 MB); beyond that the chains held longest are let go.
constexpr std::size_t kHeldChainEntryBound = std::size_t{4} << 20;

// The update that finds stored records through the symbols' chunk chains, read
// from a copy of the chunk index as it was at the start. A chain is walked
// only for a line whose date and symbol are both stored, so an update of new
// days walks none (it reads the newest chunk line of each symbol, as every
// update does). X.tmp never survives it.
bool updateWithoutFullIndex(const std::string& quoteFile, const std::string& nxtPath, TWaitWin* wait,
                            std::size_t memoryCopyLimit = kIndexMemoryCopyLimit,
                            std::size_t heldEntryBound = kHeldChainEntryBound);
