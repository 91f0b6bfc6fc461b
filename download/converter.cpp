#include "download/converter.h"

#include "database/dbfiles.h"
#include "database/splitfields.h"
#include "platform/base/linereader.h"
#include "platform/base/plainfile.h"
#include "platform/base/uiservices.h"
#include "platform/base/replacefile.h"
#include "platform/base/textfile.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr double minimumPrice = 0.1;
constexpr long volumeOfUnlettered = 100;

// Digits with at most one decimal point among them: no sign, exponent,
// hexadecimal form, infinity, NaN or trailing junk, which atof would read or
// pass over.
bool isPlainDecimal(const std::string& text)
{
    const auto digits = std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    const auto points = std::count(text.begin(), text.end(), '.');
    return digits > 0 && points <= 1 && static_cast<std::size_t>(digits + points) == text.size();
}

// A symbol or date that would not stay one field of one quote line.
bool fitsQuoteField(const std::string& text)
{
    return !text.empty() && std::none_of(text.begin(), text.end(), [](unsigned char c) {
        return c <= ' ' || c == ',' || c == 0x7F;
    });
}

const std::string* columnAt(const std::vector<std::string>& columns, long column)
{
    return column >= 0 && static_cast<std::size_t>(column) < columns.size() ? &columns[static_cast<std::size_t>(column)]
                                                                             : nullptr;
}

// The price text of a column, thousands separators removed; empty for an
// absent column; nothing when the row lacks the column or the price is below
// the minimum.
std::optional<std::string> priceText(const std::vector<std::string>& columns, long column)
{
    if (column == ConversionPlan::noColumn)
        return std::string();
    const std::string* text = columnAt(columns, column);
    if (!text)
        return std::nullopt;
    std::string price = stripBlanks(*text);
    removeCommas(price);
    if (!isPlainDecimal(price) || std::atof(price.c_str()) < minimumPrice)
        return std::nullopt;
    return price;
}

// The volume of a lettered symbol's row: the column's text, thousands
// separators removed, divided by the divisor; nothing when the number or the
// quotient does not fit a long (the one quotient that does not is LONG_MIN / -1).
std::optional<long> volumeOf(const std::string& text, long divisor)
{
    std::string digits = text;
    removeCommas(digits);
    errno = 0;
    const long volume = std::strtol(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || (divisor == -1 && volume == LONG_MIN))
        return std::nullopt;
    return volume / divisor;
}

void warn(TWindow* window, const std::string& text, const std::string& caption)
{
    MessageBox(window, text, caption, MB_OK | MB_ICONWARNING);
}

// The next raw line without its line end (the text stream takes the CR of a
// CR LF with it); false when the read met the end of the file, so a last line
// without a line end is not taken.
bool readRawLine(std::istream& in, std::string& line)
{
    in >> std::ws;
    std::getline(in, line);
    return !in.eof() && !in.fail();
}

} // namespace

std::optional<std::string> convertLine(const ConversionPlan& plan, const std::string& line)
{
    const auto columns = splitFields(line, plan.delimiter);
    if (columns.size() < static_cast<std::size_t>(plan.highestColumn) + 1)
        return std::nullopt;

    std::string symbol = plan.fixedSymbol;
    if (plan.symbolColumn != ConversionPlan::noColumn) {
        const std::string* text = columnAt(columns, plan.symbolColumn);
        if (!text)
            return std::nullopt;
        symbol = removeQuotes(stripBlanks(*text));
    }
    const bool lettered = beginsWithLetter(symbol);
    const std::string* volumeText = columnAt(columns, plan.volumeColumn);
    if (lettered && volumeText && *volumeText == "N/A")
        return std::nullopt;

    const auto high = priceText(columns, plan.highColumn);
    const auto low = priceText(columns, plan.lowColumn);
    const auto open = priceText(columns, plan.openColumn);
    const auto close = priceText(columns, plan.closeColumn);
    if (!high || !low || !open || !close)
        return std::nullopt;

    const std::string* dateText = columnAt(columns, plan.dateColumn);
    if (!dateText)
        return std::nullopt;
    std::string date = removeQuotes(stripBlanks(*dateText));
    if (!plan.plainDate)
        convertDate(date, plan.positions, plan.ranks);
    expandYear(date);
    if (!fitsQuoteField(symbol) || !isCalendarDate(date))
        return std::nullopt;

    if (plan.volumeColumn == ConversionPlan::noColumn)
        return std::nullopt; // no quote without a volume
    long volume = volumeOfUnlettered;
    if (lettered) {
        const auto quotient = volumeText ? volumeOf(*volumeText, plan.volumeDivisor) : std::nullopt;
        if (!quotient)
            return std::nullopt;
        volume = *quotient;
    }
    return date + "," + symbol + "," + *open + "," + *high + "," + *low + "," + *close + "," + std::to_string(volume);
}

long ConvertedLines::tooLong() const
{
    long lines = 0;
    for (const auto& [symbol, count] : tooLongBySymbol)
        lines += count;
    return lines;
}

std::optional<ConvertedLines> applyFilter(const Filter& filter, TWindow* window, const std::string& rawFile,
                                          const std::string& outputFile)
{
    // The page goes through the one rule for the files the program reads: a
    // FIFO or a device at its name is refused, never waited on.
    platform::TextIfstream raw(rawFile);
    std::string line;
    if (!raw.is_open() || (std::getline(raw, line), raw.bad())) {
        std::string text = "Can't read file.";
        if (!raw.refusal().empty())
            text += "\n" + platform::FileRead::refused(raw.refusal()).cannotRead(rawFile) + ".";
        warn(window, text, "File Error");
        return std::nullopt;
    }
    raw.clear();
    raw.seekg(0);

    std::string problem;
    const auto plan = planConversion(filter, problem);
    if (!plan) {
        warn(window, problem, "Filter Error");
        return std::nullopt;
    }
    if (window) {
        window->SetCursor(IDC_WAIT);
        window->Invalidate(true);
        window->UpdateWindow();
    }
    ConvertedLines lines;
    const platform::Rewrite written = platform::replaceTextFile(outputFile, [&](std::ostream& out) {
        lines = {};
        // Every round consumes a line, so the pass ends with the file.
        while (readRawLine(raw, line)) {
            const auto quote = convertLine(*plan, line);
            if (!quote)
                continue;
            out << *quote << '\n';
            ++lines.written;
            if (quote->size() > dbfile::kMaxQuoteLineLength)
                ++lines.tooLongBySymbol[splitFields(*quote, ",").at(1)];
        }
        if (raw.bad())
            out.setstate(std::ios::failbit); // a page read only in part is not converted
    });
    if (raw.bad()) {
        warn(window, "Can't read file.", "File Error");
        return std::nullopt;
    }
    if (!written) {
        warn(window, "Can't write file.\n" + written.cannotWrite(outputFile) + ".", "File Error");
        return std::nullopt;
    }
    return lines;
}

std::string removeQuotes(const std::string& text)
{
    std::string copy = text;
    copy.erase(std::remove(copy.begin(), copy.end(), '"'), copy.end());
    return copy;
}

void removeCommas(std::string& text)
{
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
}
