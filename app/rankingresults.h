#pragma once
// The outcome of a ranking, symbols grouped by the value they rank on, and
// the two files Sort Database writes from it: "sortres.txt" (every group with
// its value) and "sortport.txt" (the leading symbols, as a portfolio file that
// becomes the portfolio "sort results").

#include "platform/base/replacefile.h"

#include <map>
#include <string>
#include <vector>

inline constexpr const char* sortResultsFileName = "sortres.txt";
inline constexpr const char* sortPortfolioFileName = "sortport.txt";
inline constexpr const char* sortResultsPortfolioName = "sort results";

struct rankingGroup {
    double value = 0.0;
    std::vector<std::string> symbols; // in the order they were ranked
};

class symbolRanking {
public:
    // Files the symbol under its value; symbols of equal value keep the order
    // they came in. A value that is not finite ranks nothing: false.
    bool add(double value, const std::string& symbol);
    bool empty() const { return byValue.empty(); }

    // The groups in ranking order: highest value first, or lowest first when ascending.
    std::vector<rankingGroup> groups(bool ascending) const;
    // Every symbol in ranking order.
    std::vector<std::string> symbols(bool ascending) const;

private:
    std::map<double, std::vector<std::string>> byValue;
};

// One line per group in ranking order: its symbols joined by ", ", a blank and
// the value in the stream's default form (six significant digits). Refused
// when the file could not be written; an old file is then kept whole.
platform::Rewrite writeSortResults(const std::string& path, const symbolRanking& ranking, bool ascending);

// The portfolio file of the leading symbols: whole groups in ranking order
// until `count` symbols are written (so a tie can take it past the count).
// Refused as above.
platform::Rewrite writeSortPortfolio(const std::string& path, const symbolRanking& ranking, bool ascending, int count);
