#include "database/splitfields.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

using Fields = std::vector<std::string>;

struct SplitCase {
    std::string text;
    std::string delimiter;
    Fields fields;
};

TEST(SplitFields, CutsAsCallersRelyOn)
{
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

TEST(DateRules, TextAndNumberFormsOfTheCenturyRule)
{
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
    EXPECT_FALSE(isSevenFieldFile(dir.file("missing.txt")));
}
