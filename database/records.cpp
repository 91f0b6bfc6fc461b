#include "database/records.h"

#include "database/journal.h"
#include "database/splitfields.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

void tickerError(const std::string& text) { MessageBox(nullptr, text, "Ticker Error", MB_OK | MB_ICONWARNING); }

// Eight bytes of a record read as one word, the first byte lowest: where the
// history load's reading takes a few bit operations in place of a test and a
// branch for every byte (the blanks before a record, its date).
static_assert(std::endian::native == std::endian::little);
using Word = std::uint64_t;

Word wordAt(const char* text)
{
    Word word;
    std::memcpy(&word, text, sizeof word);
    return word;
}

constexpr Word everyByte(std::uint8_t byte) { return 0x0101010101010101ULL * byte; }

// Whether every byte of the word is at most 9.
constexpr bool allDigitValues(Word word) { return (((word + everyByte(0x76)) | word) & everyByte(0x80)) == 0; }

// Eight digit values, one a byte, the first byte the most significant, as a number.
constexpr Word eightDigits(Word digits)
{
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFULL;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFULL;
    return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFULL;
}

// The fields of the stored record, or nothing after telling the user why not.
std::optional<std::vector<std::string>> storedQuote(const std::string& recordPath, FileOffset offset,
                                                    const std::string& symbol, const std::string& date)
{
    platform::TextIfstream records(recordPath);
    auto fields = readRecordFields(records, offset);
    if (fields.size() != 7) {
        tickerError("Invalid Record");
        return std::nullopt;
    }
    if (fields[0] != date || fields[1] != symbol) {
        tickerError("The stored record is not the quote of " + symbol + " on " + date + ".");
        return std::nullopt;
    }
    return fields;
}

} // namespace

void readRecordLine(std::istream& records, FileOffset offset, std::string& line)
{
    line.clear();
    const FileOffset start = dbfile::seekForm(offset);
    if (!dbfile::isRecordStart(start))
        return; // a damaged index: the text there would be the tail of one record, or two
    records.clear();
    records.seekg(start);
    platform::readLineOrLast(records, line);
}

std::vector<std::string> readRecordFields(std::istream& records, FileOffset offset)
{
    std::string line;
    readRecordLine(records, offset, line);
    return splitFields(line, ",");
}

RecordFieldViews recordFieldViews(std::string_view line)
{
    RecordFieldViews fields;
    forEachField(line, ',', [&](std::string_view field) {
        if (fields.count < static_cast<int>(fields.field.size()))
            fields.field[static_cast<std::size_t>(fields.count)] = field;
        ++fields.count;
    });
    return fields;
}

std::optional<double> RecordFieldViews::loadableVolume() const
{
    if (count != 7)
        return std::nullopt;
    const double volume = dbfile::parseNumber(field[6]);
    return volume >= 1.0 ? std::optional<double>(volume) : std::nullopt;
}

bool readPlainRecord(std::string_view slot, PlainRecord& record)
{
    constexpr std::size_t width = dbfile::kRecordTextWidth;
    if (slot.size() != static_cast<std::size_t>(dbfile::kRecordSize) || slot[width] != '\r' || slot[width + 1] != '\n')
        return false;
    const char* at = slot.data();
    const char* const end = at + width;
    while (end - at >= 8 && wordAt(at) == everyByte(' '))
        at += 8;
    while (at != end && *at == ' ')
        ++at;
    // Up to 18 digits, which cannot overflow; a longer date is left to parseOffset.
    // The usual date, eight digits, is read as one word.
    const char* const dateStart = at;
    FileOffset date = 0;
    if (Word digits = 0; end - at > 8 && at[8] == ',' && allDigitValues(digits = wordAt(at) ^ everyByte('0'))) {
        date = static_cast<FileOffset>(eightDigits(digits));
        at += 8;
    }
    for (; at != end && *at >= '0' && *at <= '9'; ++at) {
        if (at - dateStart == 18)
            return false;
        date = date * 10 + (*at - '0');
    }
    if (at == dateStart || at == end || *at != ',')
        return false;
    // A line end in the symbol would end the line there.
    const char* const symbolStart = ++at;
    while (at != end && *at != ',' && *at != '\n')
        ++at;
    if (at == symbolStart || at == end || *at != ',')
        return false;
    const std::string_view symbol(symbolStart, static_cast<std::size_t>(at - symbolStart));
    ++at;
    for (double* price : {&record.open, &record.high, &record.low, &record.close}) {
        if (!dbfile::scanShortDecimal(at, end, ',', *price) || at == end)
            return false;
        ++at;
    }
    if (!dbfile::scanShortDecimal(at, end, ',', record.volume) || at != end || record.volume < 1.0)
        return false;
    record.date = date;
    record.dateText = std::string_view(dateStart, static_cast<std::size_t>(symbolStart - 1 - dateStart));
    record.symbol = symbol;
    return true;
}

bool isRecordOf(const PlainRecord& record, std::string_view symbol, std::string_view date)
{
    if (record.symbol != symbol)
        return false;
    constexpr std::size_t kWideDate = 8;
    if (record.dateText.size() >= kWideDate)
        return record.dateText == date;
    std::string wide(record.dateText); // a date stored before the writers gave every one its century
    expandYear(wide);
    return wide == date;
}

bool isRecordLineOf(std::string_view line, std::string_view symbol, std::string_view date)
{
    const RecordFieldViews fields = recordFieldViews(line);
    return fields.count >= 2 && isRecordOf({.dateText = fields.field[0], .symbol = fields.field[1]}, symbol, date);
}

bool readRecord(const std::string& recordPath, FileOffset offset, const std::string& symbol, const std::string& date,
                QuoteFields& quote)
{
    const auto fields = storedQuote(recordPath, offset, symbol, date);
    if (!fields)
        return false;
    quote = {(*fields)[2], (*fields)[3], (*fields)[4], (*fields)[5], (*fields)[6]};
    return true;
}

bool replaceRecord(const std::string& recordPath, FileOffset offset, const std::string& date,
                   const std::string& symbol, const QuoteFields& quote)
{
    const std::string text =
        date + "," + symbol + "," + quote.open + "," + quote.high + "," + quote.low + "," + quote.close + "," + quote.volume;
    for (const auto* field : {&quote.open, &quote.high, &quote.low, &quote.close, &quote.volume}) {
        if (field->find_first_of(",\r\n") != std::string::npos) {
            tickerError("An edited field holds a comma or a line break; the quote was not stored.");
            return false;
        }
    }
    if (text.size() > dbfile::kRecordTextWidth) {
        tickerError("The edited quote is too long for its place in the database; it was not stored.");
        return false;
    }
    if (!recoverDatabase(recordPath) || !storedQuote(recordPath, offset, symbol, date))
        return false;
    // Through the journal, so that a crash leaves the whole old record or the whole new one.
    JournaledChange change(recordPath);
    change.write(recordPath, dbfile::seekForm(offset), dbfile::recordBytes(text));
    if (change.commit() != JournaledChange::Outcome::Done) {
        change.tellFailure();
        return false;
    }
    return true;
}
