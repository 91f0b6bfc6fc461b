#pragma once
// Loading the full index X.fdx into a dense offset table, and writing it anew
// from an index cache.

#include "database/dbfiles.h"

#include <string>

class TWaitWin;

// Fills one zero-filled array per symbol of the chunk index, with one column
// per valid date, from the triples of the full index (a later triple wins; the
// record at 0 is held as 1). "Could not read file." when the full index is
// missing. Closing `wait` cancels: `table` is left empty, `columns` numbered.
// So does, after a message, a full index that does not name every record of
// the record file `recordPath` exactly by its start: a triple that does not
// parse, an offset where no record starts, a record without a triple.
void readFullIndex(const std::string& fdxPath, const std::string& recordPath, TWaitWin* wait, FullIndex& table,
                   DateColumns& columns);

// Rewrites the full index from `cache`, symbol by symbol and date by date,
// into a new file renamed over the old one; a failure is reported and keeps
// the old full index.
void writeFullIndex(const std::string& fdxPath, TWaitWin* wait, const IndexCache& cache);
