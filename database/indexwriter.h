#pragma once
// Building the chunk index while records are written (creation and update).

#include "database/dbfiles.h"

#include <ostream>
#include <set>
#include <string>

class PumpPacer;

// Adds the entry (date, offset) to the symbol's pending chunk line. A pending
// line that already holds kChunkLineLimit characters is first written to
// `index`, and the new line links back to it; a symbol's first line links to
// its old chain head in `chunkStart`, or to 0.
void addIndexEntry(DirectoryMap& chunkStart, PendingChunks& pending, const std::string& symbol,
                   const std::string& date, FileOffset offset, std::ostream& index);

// Writes the pending chunk lines, then the symbol directory, the date list and
// the trailer "A,B" (the offsets of directory and date list).
void writeIndexTail(const std::set<std::string>& dates, const std::set<std::string>& symbols, DirectoryMap& chunkStart,
                    PendingChunks& pending, std::ostream& index, PumpPacer& pacer);
