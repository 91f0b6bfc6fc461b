#pragma once
// The checks a quote text line passes before it is stored, shared by database
// creation and update.

#include <functional>
#include <istream>
#include <optional>
#include <string>

class PumpPacer;
class TWaitWin;

struct QuoteLineRules {
    bool digitsInSymbol = false; // updates accept symbols with digits, creation does not
    std::size_t minFields = 2;   // updates need all seven fields
};

struct AcceptedQuote {
    std::string record; // the line as stored, its date widened to eight digits
    std::string date;   // yyyymmdd
    std::string symbol;
};

// The line as it will be stored, or nothing when it is skipped: longer than 53
// characters, too few fields, a date that is not 6 or 8 digits or that the
// index readers would not read back (month above 12, day above 31, ...), a
// six-digit date not at the start of the line (its century could not be put
// before it), an empty symbol or one holding white space (or a digit, where
// the rules say so), or longer than 54 characters once the date got its century.
std::optional<AcceptedQuote> acceptQuoteLine(const std::string& line, const QuoteLineRules& rules);

// Whether the quote text file at `path` can be read for a creation or an
// update: false, after telling the user, when what stands there is no plain
// file ("Cannot read <path>: <why>.") or its first line is not seven fields
// ("Incorrect text file format.", also for a missing file).
bool acceptQuoteTextFile(const std::string& path);

// How many lines a run read and skipped.
struct QuoteLineCount {
    long taken = 0;
    long skipped = 0;
    std::string firstSkipped;
};

// Hands every accepted line of an open quote text file to `take`, a last line
// without a line end included, moving the gauge of `wait` as the file is read
// and pumping waiting messages after every line taken. Stops at the end of the
// file, while F4 is held, once `wait` is closed, or when `take` returns false.
QuoteLineCount forEachQuoteLine(std::istream& text, TWaitWin* wait, const QuoteLineRules& rules, PumpPacer& pacer,
                      const std::function<bool(const AcceptedQuote&)>& take);

// Tells the user, once, that a file with lines gave nothing to store: how many
// were skipped and the first of them. Silent when something was taken.
void reportNothingStored(const QuoteLineCount& count, const std::string& quoteFile);
