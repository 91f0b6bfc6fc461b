#pragma once
// Appending one stored record's fields to a Ticker, split-adjusted: prices are
// divided by the split factor, the volume is multiplied by it. An empty field
// appends nothing and clears the series' flag.

#include "database/records.h"
#include "database/ticker.h"

#include <string_view>

void appendOpen(Ticker& ticker, std::string_view field, double factor);
void appendHigh(Ticker& ticker, std::string_view field, double factor);
void appendLow(Ticker& ticker, std::string_view field, double factor);
void appendClose(Ticker& ticker, std::string_view field, double factor);
// The volume comes read: a loadable record's (RecordFieldViews::loadableVolume) is never empty.
void appendVolume(Ticker& ticker, double volume, double factor);
// A plain record's values (readPlainRecord), none of them empty.
void appendValues(Ticker& ticker, const PlainRecord& record, double factor);
