#pragma once
// Loading one symbol's stored history into a Ticker.

#include "database/dbfiles.h"
#include "database/symbolchanges.h"
#include "database/ticker.h"

#include <string>

// Appends the records of `entries` (the symbol's own, by date), each scaled
// by the splits of the symbol and of its changed names dated on or after the
// record and before today. "No records found." when there are none; an offset
// outside the record file asks "Bad Index Entry.\n  Continue?"; one inside it
// where no record of the symbol on the entry's date starts ends the load
// with "Corrupted index -- please rebuild.", what was loaded before it kept;
// false then.
bool loadTicker(Ticker& ticker, const std::string& symbol, const std::string& recordPath,
                const DatedOffsets& entries, const SymbolChanges& changes);
