#pragma once
// The converter: turns a raw download file (the HTTP replies, status lines
// and headers included) into a quote text file of lines
// date,symbol,open,high,low,close,volume, as a filter says. Lines that give
// no usable quote are dropped.

#include "download/filter.h"

#include <map>
#include <optional>
#include <string>

class TWindow;

// The quote lines a conversion wrote, and which of them are too long to be
// stored (the import skips them): a long symbol leaves the prices little room.
struct ConvertedLines {
    long written = 0;
    std::map<std::string, long> tooLongBySymbol;
    long tooLong() const;
};

// Converts rawFile into outputFile (rewritten whole, or left as it was).
// Nothing, after telling the user (owner: window) why, when the raw file
// cannot be read, the filter cannot convert a page, or the output cannot be
// written. The window gets the wait cursor and keeps it.
std::optional<ConvertedLines> applyFilter(const Filter& filter, TWindow* window, const std::string& rawFile,
                                          const std::string& outputFile);

// The quote line of one raw line (its line end already removed), or nothing
// when the line gives no usable quote.
std::optional<std::string> convertLine(const ConversionPlan& plan, const std::string& line);

std::string removeQuotes(const std::string& text);
void removeCommas(std::string& text);
