// The download definition files: "sources.txt"/"hsources.txt" read and
// rewritten, "filters.txt" read.

#include "download/filterlist.h"
#include "download/sourcelist.h"

#include "downloadfixture.h"

#include <gtest/gtest.h>

using dltest::crlf;
using kestrova::test::readBytes;
using kestrova::test::writeBytes;

namespace {

using Names = std::set<std::string>;

TEST(SourceList, ReadsAndRewritesWithTheChosenSourceCurrent)
{
    kestrova::test::TempDir dir;
    writeBytes("s.txt", crlf({"A", "B,f1,U1", "A,f2,U2"}));
    SourceList sources;
    EXPECT_EQ(sources.read("s.txt"), (Names{"A", "B"}));
    EXPECT_EQ(sources.currentSource(), "A");
    EXPECT_EQ(sources.url("B"), "U1");
    EXPECT_EQ(sources.filter("A"), "f2");
    ASSERT_TRUE(sources.write("C", "f3", "U3", "s.txt"));
    EXPECT_EQ(readBytes("s.txt"), crlf({"C", "A,f2,U2", "B,f1,U1", "C,f3,U3"}));
    EXPECT_FALSE(std::filesystem::exists("s.txt.tmp"));
}

TEST(SourceList, SkipsBlankLinesAndLeavesAnUnendedLastLine)
{
    kestrova::test::TempDir dir;
    writeBytes("s.txt", "\r\n  cur\r\n\r\n   A,f,http://a.example.com/q\nB,g,http://b.example.com/q");
    SourceList sources;
    EXPECT_EQ(sources.read("s.txt"), (Names{"A"}));
    EXPECT_EQ(sources.currentSource(), "cur");
    EXPECT_EQ(sources.url("A"), "http://a.example.com/q");

    writeBytes("only.txt", crlf({"first"}));
    SourceList onlyFirst;
    EXPECT_TRUE(onlyFirst.read("only.txt").empty());
    EXPECT_EQ(onlyFirst.currentSource(), "first");

    SourceList missing;
    EXPECT_TRUE(missing.read("none.txt").empty());
    EXPECT_EQ(missing.currentSource(), "");
    // A name the file lacks gives empty values; short lines give empty fields.
    writeBytes("short.txt", crlf({"x", "S", "T,f"}));
    SourceList shortLines;
    EXPECT_EQ(shortLines.read("short.txt"), (Names{"S", "T"}));
    EXPECT_EQ(shortLines.url("T"), "");
    EXPECT_EQ(shortLines.filter("nobody"), "");
}

TEST(SourceList, AFailedRewriteLeavesTheFileAsItWas)
{
    kestrova::test::TempDir dir;
    writeBytes("s.txt", crlf({"A", "A,f,U"}));
    SourceList sources;
    sources.read("s.txt");
    {
        kestrova::test::FullDisk full;
        EXPECT_FALSE(sources.write("B", "g", "V", "s.txt"));
    }
    EXPECT_EQ(readBytes("s.txt"), crlf({"A", "A,f,U"}));
    EXPECT_EQ(kestrova::test::namesIn(dir.path()), std::vector<std::string>{"s.txt"});
}

TEST(SourceList, FieldsHoldingACommaDoNotFit)
{
    EXPECT_TRUE(fitsSourceField("http://q.example.com/q?s=(sym+)&f=sl1"));
    EXPECT_FALSE(fitsSourceField("a,b"));
}

TEST(FilterList, GivesTheTenDefinitionFields)
{
    kestrova::test::TempDir dir;
    writeBytes("filters.txt", crlf({"csv", "csv,0,1,2,3,4,5,6,1,comma,mm/dd/yy", "hist,0, ,1,2,3,4,5, ,space,yymmdd",
                                    "csv,9,9,9,9,9,9,9,9,comma,yymmdd"}));
    FilterList filters;
    EXPECT_EQ(filters.read("filters.txt"), (Names{"csv", "hist"}));
    using Fields = std::vector<std::string>;
    EXPECT_EQ(filters.fieldsOf("csv"), (Fields{"9", "9", "9", "9", "9", "9", "9", "9", "comma", "yymmdd"}));
    EXPECT_EQ(filters.fieldsOf("hist"), (Fields{"0", " ", "1", "2", "3", "4", "5", " ", "space", "yymmdd"}));
    EXPECT_TRUE(filters.fieldsOf("unknown").empty());

    FilterList missing;
    EXPECT_TRUE(missing.read("none.txt").empty());
}

} // namespace
