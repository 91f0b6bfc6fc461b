#pragma once
// Whether the chunk chains of the symbols an update through the full index
// touches lead only to those symbols' own records. That update goes by the
// full index and would otherwise read no chain: a damaged entry would outlive
// it, and one past the end of the record file would then name a record the
// update appends.

#include "database/dbfiles.h"

#include <set>
#include <string>

// Every entry of the chains of `symbols` (heads from `directory`) must name a
// record start before `recordsEnd`, and the record there must be the quote of
// the entry's symbol on its date (isRecordOf). Where the full index names the
// same record for that symbol and date, its word is taken, as it names every
// record of the record file by its start; any other record is read. A chain
// that runs into another symbol's line, or loops, is damaged too. Nothing is
// told; false at the first damage met.
bool chainsLeadToOwnRecords(const std::string& idxPath, const std::string& recordPath, const DirectoryMap& directory,
                            const std::set<std::string>& symbols, FileOffset recordsEnd, const FullIndex& fullIndex,
                            const DateColumns& dateColumns);
