#pragma once
// Reading and rewriting single records of the record file X.nxt.

#include "database/dbfiles.h"

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fields of the record at `offset` (1 reads the record at 0), split on ",";
// none when no record can start there.
std::vector<std::string> readRecordFields(std::istream& records, FileOffset offset);

// A record's fields as views into its line, split as readRecordFields splits
// them; `count` is how many there are (only the first seven are kept).
struct RecordFieldViews {
    std::array<std::string_view, 7> field;
    int count = 0;
    // Whether the record can be loaded: seven fields and a volume of at least 1.
    bool isLoadable() const { return loadableVolume().has_value(); }
    // The volume of a loadable record, read once for the check and the load;
    // nothing for a record that cannot be loaded.
    std::optional<double> loadableVolume() const;
};
RecordFieldViews recordFieldViews(std::string_view line);

// A stored record's values as a history load takes them.
struct PlainRecord {
    FileOffset date = 0;       // as parseOffset reads the date field
    std::string_view dateText; // the date field as stored, into the bytes the record was read from
    std::string_view symbol;   // likewise
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double volume = 0;
};
// Whether a record reached through an index entry for `symbol` on `date`
// (yyyymmdd) is that quote: an entry that lands on a record of another symbol
// or day is damaged, whatever the record holds (an index entry left pointing
// past the end lands on whatever is appended there later; an index from
// another database lands on records of other symbols). The index readers give
// a date the century by expandYear's text rule, so the record's date text is
// given it by the same rule and the two are compared as text: 00010101 is
// not 20010101, and a six-digit 500000 is 20500000 on both sides.
bool isRecordOf(const PlainRecord& record, std::string_view symbol, std::string_view date);
// The same for a record's line as RecordReader::lineAt reads it: its first
// two fields are the symbol's date and the symbol.
bool isRecordLineOf(std::string_view line, std::string_view symbol, std::string_view date);

// Reads a record slot (its kRecordSize bytes as stored) in one pass when it
// holds a loadable record in the form the writers give every record: blanks,
// then "date,symbol,open,high,low,close,volume" with the date in digits, a
// symbol, the values short decimal text (dbfile::readShortDecimal) and a
// volume of at least 1, then CR LF. The values are those that the reading of
// the slot's line by RecordReader::lineAt, recordFieldViews and
// dbfile::parseNumber gives; any other slot is left to that reading (false,
// `record` then holds nothing of use).
bool readPlainRecord(std::string_view slot, PlainRecord& record);

// The line of the record at `offset` (1 reads the record at 0) as
// readRecordFields reads it, into `line`.
void readRecordLine(std::istream& records, FileOffset offset, std::string& line);

struct QuoteFields {
    std::string open;
    std::string high;
    std::string low;
    std::string close;
    std::string volume;
};

// Reads the stored quote of `symbol` on `date` at `offset`. "Invalid Record"
// when it is not seven fields, and a message when it is the quote of another
// symbol or date; false then, and `quote` is unchanged.
bool readRecord(const std::string& recordPath, FileOffset offset, const std::string& symbol, const std::string& date,
                QuoteFields& quote);

// Rewrites the record at `offset` in its 56-byte slot with the given fields,
// after checking that it holds the quote of `symbol` on `date`. An edited quote
// longer than the slot is refused with a message, the stored one kept. The
// slot is rewritten whole or not at all (through the rollback journal); a
// failed write is reported and returns false.
bool replaceRecord(const std::string& recordPath, FileOffset offset, const std::string& date,
                   const std::string& symbol, const QuoteFields& quote);
