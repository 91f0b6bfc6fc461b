// Page rows the converter must not take as they stand (a volume that does not
// fit, a price that is not a plain number, a date that is not a day) and the
// history rows of a symbol without a letter, run through the converter and
// then through the database's own import: what is written is what is stored.

#include "download/converter.h"

#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/splitfields.h"
#include "database/ticker.h"
#include "downloadfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

using namespace dltest;

namespace {

using Fields = std::vector<std::string>;
using Lines = std::vector<std::string>;

// date, symbol, open, high, low, close, volume, divisor, delimiter, format
const Fields byMinusOne{"0", "1", "2", "3", "4", "5", "6", "-1", "comma", "yymmdd"};
const Fields plain{"0", "1", "2", "3", "4", "5", "6", " ", "comma", "yymmdd"};
const Fields monthNames{"1", "0", "2", "3", "4", "5", "6", " ", "space", "dd-mmm-yy"};
const Fields historyWithSymbol{"0", "1", "2", "3", "4", "5", "6", " ", "comma", "yyyymmdd"};

struct ImportCase {
    const char* name;
    const Fields* fields;
    const char* fixedSymbol; // nullptr: none
    Lines page;              // the rows of the reply's body
    Lines quotes;            // the quote file written, and then stored
};

class ConvertAndImport : public DownloadTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ConvertAndImport, StoresExactlyTheRowsWritten)
{
    const auto& c = GetParam();
    kestrova::test::writeBytes(dir.file("raw.txt"), httpReply(crlf(c.page)));
    Filter filter(*c.fields);
    if (c.fixedSymbol)
        filter.setFixedSymbol(c.fixedSymbol);
    ASSERT_TRUE(applyFilter(filter, nullptr, "raw.txt", "out.txt"));
    ASSERT_EQ(bytes("out.txt"), crlf(c.quotes));

    write("db.txt", {"981231,SEED,9,10,8,9.5,1000"});
    ASSERT_TRUE(createDatabase(dir.file("db.txt"), nullptr));
    HistoricalDataBase db(dir.file("db.nxt"));
    ASSERT_TRUE(db.updateFromText(dir.file("out.txt"), nullptr));
    EXPECT_TRUE(messages().empty());
    std::size_t stored = 0;
    for (const std::string& symbol : db.symbols()) {
        Ticker ticker;
        db.getTicker(ticker, symbol);
        stored += ticker.date.size();
    }
    EXPECT_EQ(stored, c.quotes.size() + 1);
    for (const std::string& quote : c.quotes) {
        const auto fields = splitFields(quote, ",");
        Ticker ticker;
        db.getTicker(ticker, fields[1]);
        const auto day = std::find(ticker.date.begin(), ticker.date.end(), std::atoi(fields[0].c_str()));
        ASSERT_NE(day, ticker.date.end()) << quote;
        const auto k = static_cast<std::size_t>(day - ticker.date.begin());
        EXPECT_EQ(ticker.close[k], std::atof(fields[5].c_str())) << quote;
        EXPECT_EQ(ticker.volume[k], std::atof(fields[6].c_str())) << quote;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConvertAndImport,
    ::testing::Values(
        // A volume that overflows a long, or whose quotient would, skips the row instead of trapping.
        ImportCase{"volumeBelowLongByMinusOne",
                   &byMinusOne,
                   nullptr,
                   {"990105,ABC,1,2,1,1,-99999999999999999999", "990105,ABD,1,2,1,1,-9223372036854775808",
                    "990105,ABE,1,2,1,1.5,-5000"},
                   {"19990105,ABE,1,2,1,1.5,5000"}},
        ImportCase{"volumeAboveLong",
                   &plain,
                   nullptr,
                   {"990105,ABC,1,2,1,1,99999999999999999999", "990105,ABE,1,2,1,1.5,9223372036854775807"},
                   {"19990105,ABE,1,2,1,1.5,9223372036854775807"}},
        // Only plain decimal numbers are prices.
        ImportCase{"pricesThatAreNotPlainNumbers",
                   &plain,
                   nullptr,
                   {"990105,NAN,1,2,1,nan,100", "990105,INF,1,2,1,inf,100", "990105,HEX,1,2,1,0x10,100",
                    "990105,JNK,1,2,1,12abc,100", "990105,CRE,1,2,1,1.5\r,100", "990105,EXP,1,2,1,1e3,100",
                    "990105,TWO,1,2,1,1.2.3,100", "990105,SGN,1,2,1,+5,100", "990105,DOT,1,2,1,.,100",
                    "990105,OKK, 1 ,2.,.5,12.25,100"},
                   {"19990105,OKK,1,2.,.5,12.25,100"}},
        // A page date must become eight digits of a real day.
        ImportCase{"datesThatAreNotDays",
                   &monthNames,
                   nullptr,
                   {"ABC 5-jan 1 2 1 1.5 100", "ABD 31-Feb-99 1 2 1 1.5 100", "ABE 5-Foo-99 1 2 1 1.5 100",
                    "ABF 0-Jan-99 1 2 1 1.5 100", "LEAP 29-feb-00 1 2 1 1.5 100"},
                   {"20000229,LEAP,1,2,1,1.5,100"}},
        // A fixed symbol without a letter lowers the column count even when the filter names a symbol column.
        ImportCase{"historyOfAnIndexWithASymbolColumn",
                   &historyWithSymbol,
                   "^DJI",
                   {"Date,Symbol,Open,High,Low,Close", "19990105,^DJI,1,2,1,1.5", "19990106,^DJI,1,2,1,1.75"},
                   {"19990105,^DJI,1,2,1,1.5,100", "19990106,^DJI,1,2,1,1.75,100"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Symbols of 6, 14, 20 and 35 characters (35: the most a symbol may be
// typed) on a page of real prices: the converter counts, by symbol, the
// lines longer than a stored quote line may be, and those are exactly the
// lines the database's import leaves out.
TEST_F(DownloadTest, TheLinesCountedTooLongToStoreAreThoseTheImportSkips)
{
    const std::vector<std::string> symbols{"YANKEE", "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMNOPQRST",
                                           "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI"};
    Lines page;
    for (const std::string& symbol : symbols)
        for (const char* day : {"990105", "990106"})
            page.push_back(std::string(day) + "," + symbol + ",35.6,36.1,35.2,35.9,12345");
    kestrova::test::writeBytes(dir.file("raw.txt"), httpReply(crlf(page)));
    const auto converted = applyFilter(Filter(plain), nullptr, "raw.txt", "out.txt");
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->written, 8);
    EXPECT_EQ(converted->tooLongBySymbol,
              (std::map<std::string, long>{{"ABCDEFGHIJKLMNOPQRST", 2}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI", 2}}));
    EXPECT_EQ(converted->tooLong(), 4);

    write("db.txt", {"981231,SEED,9,10,8,9.5,1000"});
    ASSERT_TRUE(createDatabase(dir.file("db.txt"), nullptr));
    HistoricalDataBase db(dir.file("db.nxt"));
    ASSERT_TRUE(db.updateFromText(dir.file("out.txt"), nullptr));
    EXPECT_EQ(db.symbols(), (std::set<std::string>{"ABCDEFGHIJKLMN", "SEED", "YANKEE"}));
    EXPECT_TRUE(messages().empty());
}

} // namespace
