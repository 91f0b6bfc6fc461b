#pragma once
// Loading one symbol's stored history into a Ticker.

#include "database/dbfiles.h"
#include "database/symbolchanges.h"
#include "database/ticker.h"

#include <string>

// Appends the records of `entries` (the symbol's own, by date), each scaled
// by the splits of the symbol and of its changed names dated on or after the
// record and before today. "No records found." when there are none. An entry
// outside the record file, or inside it where no record of the symbol on the
// entry's date starts, asks "Bad Index Entry.\n  Continue?" once a load: Yes
// skips it and every later bad entry of the load, No ends the load with what
// was loaded before it. False when the load met such an entry.
bool loadTicker(Ticker& ticker, const std::string& symbol, const std::string& recordPath,
                const DatedOffsets& entries, const SymbolChanges& changes);
