#include "database/quoteline.h"

#include "database/dbfiles.h"
#include "database/progress.h"
#include "database/splitfields.h"
#include "platform/base/textfile.h"

#include <algorithm>
#include <cctype>

namespace {

bool allDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool usableSymbol(const std::string& symbol, bool digitsAllowed)
{
    if (symbol.empty())
        return false;
    return std::none_of(symbol.begin(), symbol.end(), [digitsAllowed](unsigned char c) {
        return std::isspace(c) != 0 || (!digitsAllowed && std::isdigit(c) != 0);
    });
}

} // namespace

std::optional<AcceptedQuote> acceptQuoteLine(const std::string& line, const QuoteLineRules& rules)
{
    if (line.size() > dbfile::kRecordTextWidth - 1)
        return std::nullopt;
    const auto fields = splitFields(line, ",");
    if (fields.size() < std::max<std::size_t>(rules.minFields, 2))
        return std::nullopt;
    AcceptedQuote quote{line, fields[0], fields[1]};
    if ((quote.date.size() != 6 && quote.date.size() != 8) || !allDigits(quote.date))
        return std::nullopt;
    if (line.compare(0, quote.date.size(), quote.date) != 0)
        return std::nullopt; // leading commas: the stored record would not start with its date
    if (!usableSymbol(quote.symbol, rules.digitsInSymbol))
        return std::nullopt;
    if (quote.date.size() == 6) {
        expandYear(quote.date);
        quote.record.insert(0, quote.date, 0, 2);
    }
    if (quote.record.size() > dbfile::kRecordTextWidth)
        return std::nullopt;
    return quote;
}

void forEachQuoteLine(std::istream& text, TWaitWin* wait, const QuoteLineRules& rules, PumpPacer& pacer,
                      const std::function<bool(const AcceptedQuote&)>& take)
{
    ReadProgress progress(wait, text, 100);
    std::string line;
    while (platform::readLineOrLast(text, line)) {
        if (f4Held() || waitWinClosed(wait))
            break;
        if (line.size() > dbfile::kRecordTextWidth - 1)
            continue; // too long even before its date could get a century
        progress.step();
        const auto quote = acceptQuoteLine(line, rules);
        if (!quote)
            continue;
        if (!take(*quote))
            break;
        pacer.pump();
    }
}
