/*
 * Pins the text helpers the loaders depend on: splitFields on single- and multi-character
 * delimiters, parseNumber against std::strtod bit for bit, the two-digit-year century rule in its
 * text and number forms, and isSevenFieldFile judging a file by its first line that holds text.
 */
#include "database/splitfields.h"

#include "database/dbfiles.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using Fields = std::vector<std::string>;

struct SplitCase {
    std::string text;
    std::string delimiter;
    Fields fields;
};

TEST(SplitFields, CutsAsCallersRelyOn)
{
    // Leading delimiters vanish. An inner run of any length leaves one empty field, and each
    // trailing delimiter adds one. A multi-character delimiter matches only whole, so "a,b" split
    // on ", " stays one field.
    const std::vector<SplitCase> cases{
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a", ""}},
        {"a,,", ",", {"a", "", ""}},
        {",a", ",", {"a"}},
        {",a,b", ",", {"a", "b"}},
        {"", ",", {}},
        {",", ",", {}},
        {",,,", ",", {}},
        {"   ", " ", {}},
        {"abc", ",", {"abc"}},
        {"SYM, 12.5", ", ", {"SYM", "12.5"}},
        {"a,b", ", ", {"a,b"}},
        {"key = a b", " = ", {"key", "a b"}},
        {"key = ", " = ", {"key", ""}},
        {"NEWCO  OLDCO 20000101", " ", {"NEWCO", "", "OLDCO", "20000101"}},
        {"ABC,10,19960102=0,19960103=56", ",", {"ABC", "10", "19960102=0", "19960103=56"}},
        {"19960102=56", "=", {"19960102", "56"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitFields(c.text, c.delimiter), c.fields) << '"' << c.text << "\" on \"" << c.delimiter << '"';
}

TEST(NumberFields, ReadAsStrtodReadsThem)
{
    // Plain decimals take the quick path; everything else strtod reads itself.
    const char* const texts[] = {"50.00",  "  12.5", "\t-3.25", ".5",     "5.",      "0",        "-0",
                                 "0.1",    "123456789.123456789", "9007199254740993", "1e5", "+2",
                                 "0x1A",   "1.2.3", "12abc",   "",        "-",        ".",      "inf",
                                 "1e-400", "00012.50", "-.75", "1-2",   " ",       "4.9406564584124654e-324"};
    for (const char* text : texts) {
        // memcmp compares the bit patterns, so "-0" must give negative zero and not merely a value
        // equal to 0.
        const double expected = std::strtod(text, nullptr);
        const double read = dbfile::parseNumber(text);
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << "'" << text << "': " << read << " against " << expected;
    }
}

TEST(DateRules, TextAndNumberFormsOfTheCenturyRule)
{
    // Six-digit text gains a century and eight-digit text is left as it is. widenDate takes the
    // number form, where 000105 arrives as 105 and still lands in 2000.
    const std::vector<std::pair<std::string, std::string>> texts{
        {"19991231", "19991231"}, {"991231", "19991231"}, {"000105", "20000105"},
        {"500101", "19500101"},   {"500000", "20500000"}, {"20240131", "20240131"}};
    for (auto [in, expected] : texts) {
        std::string date = in;
        expandYear(date);
        EXPECT_EQ(date, expected) << in;
    }
    EXPECT_EQ(widenDate(991231), 19991231);
    EXPECT_EQ(widenDate(105), 20000105);
    EXPECT_EQ(widenDate(500000), 19500000);
    EXPECT_EQ(widenDate(19991231), 19991231);
}

TEST(DateRules, SevenFieldFileIsJudgedByItsFirstLine)
{
    kestrova::test::TempDir dir;
    // A leading run of blank CRLF lines is passed over, and a header naming seven fields counts;
    // six or eight fields, or no line at all, do not.
    const std::vector<std::pair<std::string, bool>> files{
        {"\r\n\r\nDate,Symbol,Open,High,Low,Close,Volume\r\n960102,ABC,1,2,3,4,5\r\n", true},
        {"960102,ABC,1,2,3,4,5", true},
        {"960102,ABC,1,2,3,4\r\n", false},
        {"960102,ABC,1,2,3,4,5,6\r\n", false},
        {"", false},
    };
    for (const auto& [bytes, expected] : files) {
        kestrova::test::writeBytes(dir.file("q.txt"), bytes);
        EXPECT_EQ(isSevenFieldFile(dir.file("q.txt")), expected) << bytes;
    }
    // A file that does not exist gives false.
    EXPECT_FALSE(isSevenFieldFile(dir.file("missing.txt")));
}
