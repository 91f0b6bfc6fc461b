#pragma once
// Whether the newest chunk line of every chain leads only to its symbol's own
// records, for both updates. The update through the full index goes by it,
// and an update of new days walks no chain: neither would otherwise read a
// chunk line, so an entry past the end of the record file would name a record
// it appends, and any other damaged entry would outlive it unseen. The newest line is where the entries past the
// end stand once the record file has lost its last records (records are
// appended, so a chain's entries run up the file), and the line each chain the
// update extends links back to; it is read for every symbol at a cost that
// grows with the symbols, not with their histories.

#include "database/dbfiles.h"

#include <string>

// Each entry of the newest chunk line of each symbol of `directory` must name
// a record start before `recordsEnd`, and the record there must be the quote
// of the entry's symbol on its date (isRecordOf), unless it is a last record
// cut short by the end of the file. Where the full index names
// that very record for the symbol and date, its word is taken, as it names
// every record of the record file by its start; any other record is read. A
// head that is no line of its symbol is damaged too. Nothing is told.
bool newestChainLinesLeadToOwnRecords(const std::string& idxPath, const std::string& recordPath,
                                      const DirectoryMap& directory, FileOffset recordsEnd,
                                      const FullIndex& fullIndex, const DateColumns& dateColumns);

// The same for the database at `nxtPath` as its files are now, without a
// full index; true when it has no chunk index at all.
bool newestChainLinesLeadToOwnRecords(const std::string& nxtPath);
