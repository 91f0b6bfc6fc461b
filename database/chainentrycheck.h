#pragma once
// Whether the newest chunk line of every chain leads only to its symbol's own
// records, for the update through the full index. That update goes by the
// full index and would otherwise read no chunk line: an entry past the end of
// the record file would then name a record it appends, and any other damaged
// entry would outlive it unseen. The newest line is where the entries past the
// end stand once the record file has lost its last records (records are
// appended, so a chain's entries run up the file), and the line each chain the
// update extends links back to; it is read for every symbol at a cost that
// grows with the symbols, not with their histories.

#include "database/dbfiles.h"

#include <string>

// Each entry of the newest chunk line of each symbol of `directory` must name
// a record start before `recordsEnd`, and the record there must be the quote
// of the entry's symbol on its date (isRecordOf). Where the full index names
// that very record for the symbol and date, its word is taken, as it names
// every record of the record file by its start; any other record is read. A
// head that is no line of its symbol is damaged too. Nothing is told.
bool newestChainLinesLeadToOwnRecords(const std::string& idxPath, const std::string& recordPath,
                                      const DirectoryMap& directory, FileOffset recordsEnd,
                                      const FullIndex& fullIndex, const DateColumns& dateColumns);
