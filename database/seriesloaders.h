#pragma once
// Reading the newest records of one symbol into caller arrays, split-adjusted,
// for ranking symbols by an indicator's last value.

#include "database/dbfiles.h"
#include "database/records.h"

#include <functional>
#include <istream>
#include <optional>
#include <string>

// Fills the arrays (room for `count` values each) with the newest loadable
// records among `offsets`, oldest first, so that slot count - 1 holds the
// newest. Records that cannot be loaded are passed over; slots left without a
// record are 0. Returns how many slots hold a record (they are the last ones).
// An offset where no record of the file starts, or whose record is not the
// symbol's quote on the entry's date, is a damaged index, not a record to
// pass over (the older ones would take its slot, unseen): it is reported
// ("Corrupted index -- please rebuild.") and no slot is filled.
int loadOhlcvSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                    const OffsetMap& offsets, double* open, double* high, double* low, double* close, double* volume,
                    int count);

// What the record at a stored offset gave.
enum class RecordAt {
    loaded,
    notLoadable,   // a record that is passed over (not seven fields, a volume below 1)
    noRecordStart, // no record of the file starts there: the index is damaged
};
// Reads the record at a stored offset (1: the record at 0) into `record`.
using RecordRead = std::function<RecordAt(FileOffset offset, PlainRecord& record)>;
// The same through `read`, from a date-ordered list (the ranking's read,
// from stretches read ahead); nothing where an entry is damaged, without a
// word: a ranking tells once for all its symbols, and not at all when the
// files were changed under it.
std::optional<int> loadOhlcvSeries(const RecordRead& read, const std::string& symbol, const std::string& recordPath,
                                   const DatedOffsets& offsets, double* open, double* high, double* low,
                                   double* close, double* volume, int count);
// What `read` does with the line of a record, as the streams read it
// (`record.symbol` then views `line`).
bool loadableRecord(std::string_view line, PlainRecord& record);

// The same for high, low and close only.
int loadHlcSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                  const OffsetMap& offsets, double* high, double* low, double* close, int count);
