#include "download/filter.h"

#include <array>
#include <climits>
#include <cstdlib>

namespace {

enum Field { dateField, symbolField, openField, highField, lowField, closeField, volumeField, divisorField,
             delimiterField, formatField };

bool absent(const std::string& field)
{
    return field.empty() || field == " ";
}

// Decimal text as atol reads it (no number gives 0); out of range saturates.
long number(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

// The database's line reader reads a run of commas as one empty field, so a
// quote line with two neighbouring prices left out would lose a field and the
// whole quote file would be refused. Such a filter is refused instead, before
// anything is fetched; empty when the filter is sound.
std::string neighbouringPricesProblem(const ConversionPlan& plan)
{
    const std::array<std::pair<long, const char*>, 4> prices{
        {{plan.openColumn, "open"}, {plan.highColumn, "high"}, {plan.lowColumn, "low"}, {plan.closeColumn, "close"}}};
    std::string needs;
    for (std::size_t k = 0; k + 1 < prices.size(); ++k) {
        if (prices[k].first != ConversionPlan::noColumn || prices[k + 1].first != ConversionPlan::noColumn)
            continue;
        needs += needs.empty() ? "The filter needs a column for the " : ", and for the ";
        needs += std::string(prices[k].second) + " or the " + prices[k + 1].second;
    }
    if (needs.empty())
        return needs;
    return needs + ": the database cannot read a quote line that leaves out two neighbouring prices.";
}

} // namespace

bool beginsWithLetter(const std::string& symbol)
{
    return !symbol.empty() && ((symbol[0] >= 'A' && symbol[0] <= 'Z') || (symbol[0] >= 'a' && symbol[0] <= 'z'));
}

std::optional<ConversionPlan> planConversion(const Filter& filter, std::string& problem)
{
    const auto& fields = filter.definition();
    if (fields.size() < Filter::fieldCount) {
        problem = "The filter is unknown or incomplete.";
        return std::nullopt;
    }
    ConversionPlan plan;
    bool badColumn = false;
    auto column = [&](Field f) {
        if (absent(fields[f]))
            return ConversionPlan::noColumn;
        const long n = number(fields[f]);
        // A column number must name a column a row could have.
        if (n < 0 || n == LONG_MAX)
            badColumn = true;
        else if (n > plan.highestColumn)
            plan.highestColumn = n;
        return n;
    };
    plan.dateColumn = column(dateField);
    if (plan.dateColumn == ConversionPlan::noColumn) {
        problem = "The filter has no date column.";
        return std::nullopt;
    }
    plan.symbolColumn = column(symbolField);
    if (plan.symbolColumn == ConversionPlan::noColumn) {
        const auto fixed = filter.fixedSymbolText();
        if (!fixed || fixed->empty() || fixed->find(' ') != std::string::npos) {
            problem = "The filter has no symbol column.";
            return std::nullopt;
        }
        plan.fixedSymbol = *fixed;
    }
    plan.openColumn = column(openField);
    plan.highColumn = column(highField);
    plan.lowColumn = column(lowField);
    plan.closeColumn = column(closeField);
    plan.volumeColumn = column(volumeField);
    if (badColumn) {
        problem = "The filter names a column that cannot exist.";
        return std::nullopt;
    }
    plan.volumeDivisor = absent(fields[divisorField]) ? 1 : number(fields[divisorField]);
    if (plan.volumeDivisor == 0)
        plan.volumeDivisor = 1;
    const std::string& delimiter = fields[delimiterField];
    plan.delimiter = delimiter == "comma" ? "," : (delimiter.empty() || delimiter == "space") ? " " : delimiter;
    const std::string& format = fields[formatField];
    plan.positions = findDateFieldPositions(format);
    if (plan.positions.size() != 3) {
        problem = "The filter's date format needs a year, a month and a day.";
        return std::nullopt;
    }
    plan.ranks = orderDateFields(plan.positions);
    plan.plainDate = format == "yymmdd" || format == "yyyymmdd";
    problem = neighbouringPricesProblem(plan);
    if (!problem.empty())
        return std::nullopt;
    // History pages of a symbol that does not begin with a letter carry no
    // volume column, so their rows may be one column short, whether or not
    // the filter also names a symbol column.
    const auto fixed = filter.fixedSymbolText();
    if (fixed && !beginsWithLetter(*fixed) && plan.highestColumn > 0)
        --plan.highestColumn;
    return plan;
}
