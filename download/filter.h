#pragma once
// A filter: the ten definition fields of one "filters.txt" line (date,
// symbol, open, high, low, close and volume columns, volume divisor,
// delimiter, date format) and, for a page of one symbol's history, the
// symbol every row belongs to. ConversionPlan is what a conversion needs of
// it, checked once before a page is read.

#include "download/quotedate.h"

#include <optional>
#include <string>
#include <vector>

class Filter {
public:
    static constexpr std::size_t fieldCount = 10;

    explicit Filter(std::vector<std::string> definitionFields) : fields(std::move(definitionFields)) {}

    // Every row gets this symbol; the page needs no symbol column then.
    void setFixedSymbol(const std::string& text)
    {
        fixedSymbol = true;
        symbol = text;
    }

    const std::vector<std::string>& definition() const { return fields; }
    // The fixed symbol, or nothing.
    std::optional<std::string> fixedSymbolText() const
    {
        return fixedSymbol ? std::optional<std::string>(symbol) : std::nullopt;
    }

private:
    std::vector<std::string> fields;
    bool fixedSymbol = false;
    std::string symbol;
};

struct ConversionPlan {
    static constexpr long noColumn = -1;

    long dateColumn = noColumn;
    long symbolColumn = noColumn; // noColumn: every row has fixedSymbol
    long openColumn = noColumn;
    long highColumn = noColumn;
    long lowColumn = noColumn;
    long closeColumn = noColumn;
    long volumeColumn = noColumn;
    long highestColumn = 0; // a row needs more columns than this
    long volumeDivisor = 1;
    std::string delimiter = " ";
    std::string fixedSymbol;
    bool plainDate = false; // "yymmdd" or "yyyymmdd": no rewriting
    DateFieldPositions positions;
    DateFieldRanks ranks{};
};

// The plan of filter, or nothing with problem set to the message that tells
// the user why the filter cannot convert a page.
std::optional<ConversionPlan> planConversion(const Filter& filter, std::string& problem);

// Whether a symbol begins with an ASCII letter.
bool beginsWithLetter(const std::string& symbol);
