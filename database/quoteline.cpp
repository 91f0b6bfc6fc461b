/*
 * Checks and widens quote text lines and drives the reading of a quote file, so that creation and
 * update skip, count and report lines in the same way. The loop hands each line to acceptQuoteLine
 * and each accepted quote to the caller, and it keeps the skip count and the first skipped line
 * that reportNothingStored later reports.
 */
#include "database/quoteline.h"

#include "database/dbfiles.h"
#include "database/indexreaders.h"
#include "database/progress.h"
#include "database/splitfields.h"
#include "platform/base/plainfile.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"

#include <algorithm>
#include <cctype>

namespace {

bool allDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool usableSymbol(const std::string& symbol, bool digitsAllowed)
{
    // An empty symbol is refused here, because none_of would pass it.
    if (symbol.empty())
        return false;
    return std::none_of(symbol.begin(), symbol.end(), [digitsAllowed](unsigned char c) {
        return std::isspace(c) != 0 || (!digitsAllowed && std::isdigit(c) != 0);
    });
}

} // namespace

std::optional<AcceptedQuote> acceptQuoteLine(const std::string& line, const QuoteLineRules& rules)
{
    if (line.size() > dbfile::kMaxQuoteLineLength)
        return std::nullopt;
    const auto fields = splitFields(line, ",");
    // At least the date and symbol fields are always required, even when the rules ask for fewer.
    if (fields.size() < std::max<std::size_t>(rules.minFields, 2))
        return std::nullopt;
    AcceptedQuote quote{line, fields[0], fields[1]};
    if ((quote.date.size() != 6 && quote.date.size() != 8) || !allDigits(quote.date))
        return std::nullopt;
    if (quote.date.size() == 6 && line.compare(0, 6, quote.date) != 0)
        return std::nullopt; // leading commas: the century would go before them, not before the date
    if (!usableSymbol(quote.symbol, rules.digitsInSymbol))
        return std::nullopt;
    // The line starts with the six-digit date, so the century goes in front of the record: if
    // expandYear turns 990105 into cc990105, the record gains the leading cc.
    if (quote.date.size() == 6) {
        expandYear(quote.date);
        quote.record.insert(0, quote.date, 0, 2);
    }
    if (!isValidIndexDate(quote.date))
        return std::nullopt; // stored, it could not be read back
    // Checked after widening, because the two inserted digits can push a 53-character line past
    // the record width.
    if (quote.record.size() > dbfile::kRecordTextWidth)
        return std::nullopt;
    return quote;
}

QuoteLineCount forEachQuoteLine(std::istream& text, TWaitWin* wait, const QuoteLineRules& rules, PumpPacer& pacer,
                                const std::function<bool(const AcceptedQuote&)>& take)
{
    ReadProgress progress(wait, text, 100);
    QuoteLineCount count;
    // Only the first skipped line is kept, for the report.
    const auto skip = [&count](const std::string& line) {
        if (count.skipped++ == 0)
            count.firstSkipped = line;
    };
    std::string line;
    while (platform::readLineOrLast(text, line)) {
        // Checked before each line is handled, so a stop leaves the line just read neither taken
        // nor skipped.
        if (f4Held() || waitWinClosed(wait))
            break;
        if (line.size() > dbfile::kMaxQuoteLineLength) {
            skip(line); // too long even before its date could get a century
            continue;
        }
        // Only lines within the length limit move the gauge.
        progress.step();
        const auto quote = acceptQuoteLine(line, rules);
        if (!quote) {
            skip(line);
            continue;
        }
        ++count.taken;
        // A line that `take` refuses is still counted as taken.
        if (!take(*quote))
            break;
        pacer.pump();
    }
    return count;
}

bool acceptQuoteTextFile(const std::string& path)
{
    // A non-empty refusal means something other than a plain file stands at `path`.
    if (const std::string why = platform::TextIfstream(path).refusal(); !why.empty()) {
        platform::warnWhenNotRead(nullptr, platform::FileRead::refused(why), path, "Kestrova Error");
        return false;
    }
    if (!isSevenFieldFile(path)) {
        MessageBox(nullptr, "Incorrect text file format.", "Kestrova Error", MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

void reportNothingStored(const QuoteLineCount& count, const std::string& quoteFile)
{
    // An empty file, or one that gave at least one quote, gets no message.
    if (count.taken > 0 || count.skipped == 0)
        return;
    MessageBox(nullptr,
               "No quote of " + quoteFile + " was stored: all of its " + std::to_string(count.skipped) +
                   " lines were skipped. The first of them:\n" + count.firstSkipped,
               "Kestrova Error", MB_OK | MB_ICONWARNING);
}
