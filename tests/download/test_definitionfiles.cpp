// The download definition files: "sources.txt"/"hsources.txt" read and
// rewritten, "filters.txt" read.

#include "download/filterlist.h"
#include "download/sourcelist.h"

#include "downloadfixture.h"

#include <gtest/gtest.h>

#include <functional>

using dltest::crlf;
using kestrova::test::readBytes;
using kestrova::test::writeBytes;

namespace {

using Names = std::set<std::string>;

// The first line names the current source and every later line is name, filter, URL; when a name
// comes twice the later line wins, so A reads f2 and U2. The rewrite puts the chosen source first,
// then each source once in name order with the new one added, and leaves no "s.txt.tmp" behind.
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

TEST(SourceList, SkipsBlankLinesAndReadsAnUnendedLastLine)
{
    kestrova::test::TempDir dir;
    // Blank lines are skipped, spaces before the current name and before a source name are dropped
    // ("  cur" reads as "cur"), bare "\n" line ends are read, and so is a last line with no line
    // end.
    writeBytes("s.txt", "\r\n  cur\r\n\r\n   A,f,http://a.example.com/q\nB,g,http://b.example.com/q");
    SourceList sources;
    EXPECT_EQ(sources.read("s.txt"), (Names{"A", "B"}));
    EXPECT_EQ(sources.currentSource(), "cur");
    EXPECT_EQ(sources.url("A"), "http://a.example.com/q");
    EXPECT_EQ(sources.url("B"), "http://b.example.com/q");
    EXPECT_EQ(sources.filter("B"), "g");

    // A file holding only the current name gives no sources but still sets the current one.
    writeBytes("only.txt", crlf({"first"}));
    SourceList onlyFirst;
    EXPECT_TRUE(onlyFirst.read("only.txt").empty());
    EXPECT_EQ(onlyFirst.currentSource(), "first");

    // A file that does not exist gives no sources and an empty current name.
    SourceList missing;
    EXPECT_TRUE(missing.read("none.txt").empty());
    EXPECT_EQ(missing.currentSource(), "");
    // A name the file lacks gives empty values; short lines give empty fields.
    writeBytes("short.txt", crlf({"x", "S", "T,f"}));
    // "x" is only the current name; "S", with no fields at all, still counts as a source.
    SourceList shortLines;
    EXPECT_EQ(shortLines.read("short.txt"), (Names{"S", "T"}));
    EXPECT_EQ(shortLines.url("T"), "");
    EXPECT_EQ(shortLines.filter("nobody"), "");
}

// The source list is read first so that the failed write has something to rewrite.
TEST(SourceList, AFailedRewriteLeavesTheFileAsItWas)
{
    kestrova::test::TempDir dir;
    writeBytes("s.txt", crlf({"A", "A,f,U"}));
    SourceList sources;
    sources.read("s.txt");
    {
        // The braces limit the full disk to this one write, so the checks after it read the file
        // with space free again.
        kestrova::test::FullDisk full;
        EXPECT_FALSE(sources.write("B", "g", "V", "s.txt"));
    }
    EXPECT_EQ(readBytes("s.txt"), crlf({"A", "A,f,U"}));
    // Only "s.txt" is left in the directory, so the failed write leaves no partial file beside it.
    EXPECT_EQ(kestrova::test::namesIn(dir.path()), std::vector<std::string>{"s.txt"});
}

// Fields are split at commas, so a value holding one would break its line; a URL with '?', '&',
// '(' and '+' fits.
TEST(SourceList, FieldsHoldingACommaDoNotFit)
{
    EXPECT_TRUE(fitsSourceField("http://q.example.com/q?s=(sym+)&f=sl1"));
    EXPECT_FALSE(fitsSourceField("a,b"));
}

// The first line "csv" is not a definition, and the later "csv" line replaces the earlier one. A
// field of one space stays " ", and every definition gives the ten fields after its name.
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

// A source or a filter typed in an editor that adds no final line end is
// read like the lines before it, in each of the three files.
TEST(DefinitionFiles, ALastLineWithoutALineEndIsReadLikeAnyOther)
{
    // Each source is folded into "name:filter:url " in name order, so one string compare checks
    // the whole read.
    const auto sourcesOf = [](const std::string& name) {
        SourceList sources;
        const Names names = sources.read(name);
        std::string seen;
        for (const std::string& source : names)
            seen += source + ":" + sources.filter(source) + ":" + sources.url(source) + " ";
        return seen;
    };
    const auto filtersOf = [](const std::string& name) {
        FilterList filters;
        const Names names = filters.read(name);
        std::string seen;
        for (const std::string& filter : names)
            seen += filter + ":" + std::to_string(filters.fieldsOf(filter).size()) + " ";
        return seen;
    };
    // The cases cover "\r\n" and bare "\n" line ends, a final line end, and a last line of only
    // spaces, which adds nothing. A file holding just the first line yields nothing, and in
    // filters.txt the first line is never taken as a filter.
    const struct Case {
        const char* file;
        std::string text;
        std::function<std::string(const std::string&)> read;
        std::string seen;
    } cases[] = {
        {"sources.txt", "A\r\nA,f,U\r\nB,g,V", sourcesOf, "A:f:U B:g:V "},
        {"sources.txt", "A\nA,f,U\nB,g,V", sourcesOf, "A:f:U B:g:V "},
        {"sources.txt", "A\r\nA,f,U\r\nB,g,V\r\n", sourcesOf, "A:f:U B:g:V "},
        {"sources.txt", "A\r\nA,f,U\r\n  ", sourcesOf, "A:f:U "},
        {"hsources.txt", "H\r\nH,f,U\r\nI,g,V", sourcesOf, "H:f:U I:g:V "},
        {"hsources.txt", "H", sourcesOf, ""},
        {"filters.txt", "csv\r\ncsv,0,1,2,3,4,5,6,1,comma,mm/dd/yy\r\nhist,0, ,1,2,3,4,5, ,space,yymmdd", filtersOf,
         "csv:10 hist:10 "},
        {"filters.txt", "csv\r\nhist,0, ,1,2,3,4,5, ,space,yymmdd", filtersOf, "hist:10 "},
    };
    kestrova::test::TempDir dir;
    // Every case writes its file again in the same directory, so no case sees the text of the case
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " holding \"" + c.text + "\"");
        writeBytes(c.file, c.text);
        EXPECT_EQ(c.read(c.file), c.seen);
    }
}

} // namespace
