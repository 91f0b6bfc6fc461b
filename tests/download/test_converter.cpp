// The quote page converter: page dates, one row at a time under each filter
// kind, and whole raw files with their failures.

#include "download/converter.h"

#include "downloadfixture.h"
#include "tests/support/boundedwait.h"
#include "tests/support/notplainstands.h"

#include <gtest/gtest.h>

using dltest::crlf;

namespace {

using Fields = std::vector<std::string>;

// A date format, a date as a page writes it, and the text convertDate makes of it.
struct DateCase {
    const char* format;
    const char* pageDate;
    const char* converted;
};

class PageDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(PageDate, BecomesYearMonthDay)
{
    // The positions come from the format alone; orderDateFields ranks them so that convertDate
    // puts the parts together as year, month and day.
    const auto positions = findDateFieldPositions(GetParam().format);
    std::string date = GetParam().pageDate;
    convertDate(date, positions, orderDateFields(positions));
    EXPECT_EQ(date, GetParam().converted);
}

// Two-digit years stay two digits here, and a month name in either case becomes its number. An
// unknown month is left out, so 5-Foo-99 gives 99 and then 05. Under mm/dd/yy, 1/5 has no year,
// which pads to "0" as padTwoDigits shows below, followed by 01 and 05, giving 00105.
INSTANTIATE_TEST_SUITE_P(Formats, PageDate,
                         ::testing::Values(DateCase{"mm/dd/yy", "1/5/99", "990105"},
                                           DateCase{"mm/dd/yy", "12/31/01", "011231"},
                                           DateCase{"dd-mmm-yy", "5-Jan-99", "990105"},
                                           DateCase{"dd-mmm-yy", "5-jan-99", "990105"},
                                           DateCase{"dd-mmm-yy", "5-Foo-99", "9905"},
                                           DateCase{"yyyy-mm-dd", "1999-1-5", "19990105"},
                                           DateCase{"mmddyy", "010599", "990105"},
                                           DateCase{"ddmmyyyy", "05011999", "19990105"},
                                           // Parts the date lacks give empty fields, never a read outside it.
                                           DateCase{"mm/dd/yy", "1/5", "00105"}, DateCase{"mmddyy", "01", "01"}));

// Each position is a start and a length in the format: yy starts at 6 in mm/dd/yy, and the month
// of dd-mmm-yy starts at 3 and has length 3.
TEST(DateFields, PositionsAndRanks)
{
    const auto positions = findDateFieldPositions("mm/dd/yy");
    EXPECT_EQ(positions.at("yy"), std::make_pair(std::size_t{6}, std::size_t{2}));
    EXPECT_EQ(positions.at("mm"), std::make_pair(std::size_t{0}, std::size_t{2}));
    EXPECT_EQ(orderDateFields(positions), (DateFieldRanks{2, 0, 1}));
    EXPECT_EQ(findDateFieldPositions("dd-mmm-yy").at("mm"), std::make_pair(std::size_t{3}, std::size_t{3}));
    // Anything shorter than two characters, the empty text included, gets one leading zero; longer
    // text is left alone.
    EXPECT_EQ(padTwoDigits(""), "0");
    EXPECT_EQ(padTwoDigits("7"), "07");
    EXPECT_EQ(padTwoDigits("123"), "123");
}

// Filters by kind: date, symbol, open, high, low, close, volume, divisor, delimiter, format.
const Fields commaFilter{"0", "1", "2", "3", "4", "5", "6", "1", "comma", "mm/dd/yy"};
// Symbol before date, split on spaces, with a volume divisor of 100. Thousands commas are dropped
// before dividing, so 1,234,567 gives 12345 and 100 gives 1, while a comma after the date drops
// the row.
const Fields spaceFilter{"1", "0", "2", "3", "4", "5", "6", "100", "space", "dd-mmm-yy"};
// A blank in a column slot means the page has no such column. Here open and low are missing and
// come out as empty fields, as in 19990105,XYZ,,11,,10.5,9900.
const Fields blankDelimiter{"0", "1", " ", "2", " ", "3", "4", " ", "", "yymmdd"};
const Fields semicolonFilter{"0", "1", "2", "3", "4", "5", "6", " ", ";", "yyyy-mm-dd"};
// There is no symbol column, so the symbol must come from setFixedSymbol.
const Fields historyFilter{"0", " ", "1", "2", "3", "4", "5", " ", "comma", "yyyymmdd"};

struct RowCase {
    const char* name;
    const Fields* fields;
    const char* fixedSymbol; // nullptr: none
    const char* line;
    const char* quote; // nullptr: dropped
};

class Row : public ::testing::TestWithParam<RowCase> {};

TEST_P(Row, ConvertsOrIsDropped)
{
    Filter filter(*GetParam().fields);
    if (GetParam().fixedSymbol)
        filter.setFixedSymbol(GetParam().fixedSymbol);
    std::string problem;
    // planConversion checks the filter once and fills problem when it refuses; each row is then
    // converted with the plan.
    const auto plan = planConversion(filter, problem);
    ASSERT_TRUE(plan) << problem;
    const auto quote = convertLine(*plan, GetParam().line);
    if (GetParam().quote)
        EXPECT_EQ(quote.value_or("(dropped)"), GetParam().quote);
    else
        EXPECT_FALSE(quote) << *quote;
}

// Converted dates get four-digit years, so 99 gives 1999 and 01 gives 2001, and quote marks around
// the date and the symbol are removed. A row is dropped when a price is below 0.1, negative or
// quoted, or when the symbol is empty or holds a blank or a tab. A quoted volume becomes 0, and an
// N/A volume drops the row unless the symbol has no letter, in which case it becomes 100.
INSTANTIATE_TEST_SUITE_P(
    Filters, Row,
    ::testing::Values(
        RowCase{"comma", &commaFilter, nullptr, "1/5/99,IBM,1.5,2,1,1.75,12000", "19990105,IBM,1.5,2,1,1.75,12000"},
        RowCase{"commaQuoted", &commaFilter, nullptr, "\"12/31/01\",\"IBM\",1,2,1,1.5,300",
                "20011231,IBM,1,2,1,1.5,300"},
        RowCase{"titleRow", &commaFilter, nullptr, "Date,Symbol,Open,High,Low,Close,Volume", nullptr},
        RowCase{"statusLine", &commaFilter, nullptr, "HTTP/1.0 200 OK", nullptr},
        RowCase{"priceAtMinimum", &commaFilter, nullptr, "1/5/99,A,0.1,0.1,0.1,0.1,5", "19990105,A,0.1,0.1,0.1,0.1,5"},
        RowCase{"priceBelow", &commaFilter, nullptr, "1/5/99,A,0.05,1,1,1,5", nullptr},
        RowCase{"negativePrice", &commaFilter, nullptr, "1/5/99,A,1,1,-1,1,5", nullptr},
        RowCase{"quotedPrice", &commaFilter, nullptr, "1/5/99,A,1,1,1,\"1\",5", nullptr},
        RowCase{"quotedVolume", &commaFilter, nullptr, "1/5/99,A,1,1,1,1,\"5\"", "19990105,A,1,1,1,1,0"},
        RowCase{"notAvailable", &commaFilter, nullptr, "1/5/99,A,1,1,1,1,N/A", nullptr},
        RowCase{"notAvailableUnlettered", &commaFilter, nullptr, "1/5/99,^DJI,1,1,1,1,N/A",
                "19990105,^DJI,1,1,1,1,100"},
        RowCase{"missingColumn", &commaFilter, nullptr, "1/5/99,A,1,1,1,1", nullptr},
        RowCase{"symbolWithBlank", &commaFilter, nullptr, "1/5/99,A B,1,1,1,1,5", nullptr},
        RowCase{"symbolWithControl", &commaFilter, nullptr, "1/5/99,A\tB,1,1,1,1,5", nullptr},
        RowCase{"emptySymbol", &commaFilter, nullptr, "1/5/99,\"\",1,1,1,1,5", nullptr},
        RowCase{"space", &spaceFilter, nullptr, "IBM 5-Jan-99 1.5 2 1 1.75 1,234,567",
                "19990105,IBM,1.5,2,1,1.75,12345"},
        RowCase{"spaceThousands", &spaceFilter, nullptr, "IBM 5-Jan-99 1,001.5 1,002 1,000 1,001 100",
                "19990105,IBM,1001.5,1002,1000,1001,1"},
        RowCase{"spaceDateWithComma", &spaceFilter, nullptr, "IBM 5-Jan-99, 1 1 1 1 100", nullptr},
        RowCase{"unknownMonth", &spaceFilter, nullptr, "IBM 5-Foo-99 1 1 1 1 100", nullptr},
        RowCase{"blankDelimiterEmptyPrices", &blankDelimiter, nullptr, "990105 XYZ 11 10.5 9900",
                "19990105,XYZ,,11,,10.5,9900"},
        RowCase{"otherDelimiter", &semicolonFilter, nullptr, "1999-01-05;Q;1;2;0.5;1.5;70",
                "19990105,Q,1,2,0.5,1.5,70"},
        RowCase{"history", &historyFilter, "IBM", "19990105,1,2,1,1.5,100", "19990105,IBM,1,2,1,1.5,100"},
        // A fixed symbol without a letter needs no volume column and gets 100.
        RowCase{"historyUnlettered", &historyFilter, "^DJI", "19990105,1,2,1,1.5", "19990105,^DJI,1,2,1,1.5,100"},
        RowCase{"historyUnletteredShort", &historyFilter, "^DJI", "19990105,1,2,1", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFilterCase {
    const char* name;
    Fields fields;
    const char* fixedSymbol;
    const char* message;
};

class BadFilter : public dltest::DownloadTest, public ::testing::WithParamInterface<BadFilterCase> {};

// Each refused filter shows exactly one Filter Error box saying why, and out.txt keeps its old
// line.
TEST_P(BadFilter, ConvertsNothingAndSaysWhy)
{
    write("raw.txt", {"1/5/99,IBM,1,2,1,1,5"});
    write("out.txt", {"old"});
    Filter filter(GetParam().fields);
    if (GetParam().fixedSymbol)
        filter.setFixedSymbol(GetParam().fixedSymbol);
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(applyFilter(filter, nullptr, "raw.txt", "out.txt"));
    EXPECT_EQ(messages(), std::vector<std::string>{std::string("Filter Error: ") + GetParam().message});
    EXPECT_EQ(bytes("out.txt"), crlf({"old"}));
}

// A fixed symbol holding a blank does not stand in for a missing symbol column. A filter that
// leaves out two neighbouring prices is refused, since the database could not read such a line,
// and a format without dd has no day.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadFilter,
    ::testing::Values(BadFilterCase{"unknown", {}, nullptr, "The filter is unknown or incomplete."},
                      BadFilterCase{"short", {"0", "1", "2"}, nullptr, "The filter is unknown or incomplete."},
                      BadFilterCase{"noDate", {" ", "1", "2", "3", "4", "5", "6", "1", "comma", "mm/dd/yy"}, nullptr,
                                    "The filter has no date column."},
                      BadFilterCase{"noSymbol", {"0", " ", "2", "3", "4", "5", "6", "1", "comma", "mm/dd/yy"},
                                    nullptr, "The filter has no symbol column."},
                      BadFilterCase{"blankFixedSymbol", {"0", " ", "2", "3", "4", "5", "6", "1", "comma", "mm/dd/yy"},
                                    "A B", "The filter has no symbol column."},
                      BadFilterCase{"negativeColumn", {"0", "1", "-2", "3", "4", "5", "6", "1", "comma", "mm/dd/yy"},
                                    nullptr, "The filter names a column that cannot exist."},
                      BadFilterCase{"neighbouringPricesLeftOut",
                                    {"0", "1", " ", " ", " ", "2", "3", " ", "", "yymmdd"},
                                    nullptr,
                                    "The filter needs a column for the open or the high, and for the high or the "
                                    "low: the database cannot read a quote line that leaves out two neighbouring "
                                    "prices."},
                      BadFilterCase{"lowAndCloseLeftOut", {"0", "1", "2", "3", " ", " ", "4", " ", "comma", "yymmdd"},
                                    nullptr,
                                    "The filter needs a column for the low or the close: the database cannot read a "
                                    "quote line that leaves out two neighbouring prices."},
                      BadFilterCase{"formatWithoutDay", {"0", "1", "2", "3", "4", "5", "6", "1", "comma", "mm/yy"},
                                    nullptr, "The filter's date format needs a year, a month and a day."}),
    [](const auto& info) { return std::string(info.param.name); });

class ApplyFilter : public dltest::DownloadTest {};

TEST_F(ApplyFilter, ConvertsARawFileOfRepliesAndDropsTheRest)
{
    // Two HTTP replies and a bare trailing line share one raw file. The title row is dropped, the
    // blank line and leading blanks are passed over, the quoted symbol T loses its quotes, and a
    // line ending in LF alone is taken.
    const std::string first = dltest::httpReply("Date,Symbol,Open,High,Low,Close,Volume\r\n"
                                                "1/5/99,IBM,1.5,2,1,1.75,12000\r\n"
                                                "\r\n  12/31/01,\"T\",3,4,2,3.5,9\r\n");
    const std::string second = dltest::httpReply("1/6/99,IBM,1,1,1,1,1\n");
    kestrova::test::writeBytes(dir.file("raw.txt"), first + second + "1/7/99,IBM,1,1,1,1,1");
    EXPECT_TRUE(applyFilter(Filter(commaFilter), nullptr, "raw.txt", "out.txt"));
    // The last line has no line end: a cut reply is not taken.
    EXPECT_EQ(bytes("out.txt"), crlf({"19990105,IBM,1.5,2,1,1.75,12000", "20011231,T,3,4,2,3.5,9",
                                      "19990106,IBM,1,1,1,1,1"}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ApplyFilter, AnEmptyRawFileGivesAnEmptyQuoteFile)
{
    write("raw.txt", {});
    write("out.txt", {"old"});
    // An empty raw file still succeeds and leaves the quote file empty, with the old line gone.
    EXPECT_TRUE(applyFilter(Filter(commaFilter), nullptr, "raw.txt", "out.txt"));
    EXPECT_EQ(bytes("out.txt"), "");
}

TEST_F(ApplyFilter, AMissingRawFileIsReportedAndLeavesTheQuoteFile)
{
    write("out.txt", {"old"});
    harness.answerMessageBox(IDOK);
    // With no raw file, the old quote file is kept.
    EXPECT_FALSE(applyFilter(Filter(commaFilter), nullptr, "raw.txt", "out.txt"));
    EXPECT_EQ(messages(), std::vector<std::string>{"File Error: Can't read file."});
    EXPECT_EQ(bytes("out.txt"), crlf({"old"}));
}

// A downloaded page whose name another program took for something else is
// never waited on: the message names it and says why, and the quote file
// stays as it was.
TEST_F(ApplyFilter, WhatIsNoPlainFileInThePagesPlaceIsReportedAndNeverWaitedOn)
{
    write("out.txt", {"old"});
    // Each stand puts something other than a plain file at raw.txt, which can involve elsewhere;
    // stands marked overTheBound are skipped.
    for (const kestrova::test::NotPlainStand& stand : kestrova::test::notPlainStands()) {
        if (stand.overTheBound)
            continue; // a page has no bound of its own
        SCOPED_TRACE(stand.name);
        stand.make(dir.file("raw.txt"), dir.file("elsewhere"));
        // The report gives the outcome and then every message shown, so one comparison checks
        // both.
        const std::string seen = kestrova::test::reportOfChild([&] {
            harness.answerMessageBox(IDOK);
            const bool converted = applyFilter(Filter(commaFilter), nullptr, "raw.txt", "out.txt").has_value();
            std::string shown = converted ? "converted" : "not converted";
            for (const std::string& message : messages())
                shown += "\n" + message;
            return shown;
        });
        // A single box: the usual read error, then a line naming raw.txt and why it could not be
        // read.
        EXPECT_EQ(seen, "not converted\nFile Error: Can't read file.\nCannot read raw.txt: " +
                            stand.why(dir.file("elsewhere")) + ".");
        EXPECT_EQ(bytes("out.txt"), crlf({"old"}));
        // Both names are removed so the next stand starts from nothing.
        std::filesystem::remove_all(dir.file("raw.txt"));
        std::filesystem::remove_all(dir.file("elsewhere"));
    }
}

TEST_F(ApplyFilter, AQuoteFileThatCannotBeWrittenIsReported)
{
    write("raw.txt", {"1/5/99,IBM,1,2,1,1,5"});
    harness.answerMessageBox(IDOK);
    {
        // FullDisk lasts only to the end of this block, so the checks after it read the files
        // normally.
        kestrova::test::FullDisk full;
        EXPECT_FALSE(applyFilter(Filter(commaFilter), nullptr, "raw.txt", "out.txt"));
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("File Error: Can't write file.\nCannot write out.txt: ")) << messages()[0];
    // The failed write leaves no out.txt behind.
    EXPECT_FALSE(exists("out.txt"));
}

} // namespace
