// The line and marker sections of the settings file: the text written, the
// text read back, and how the readers meet damaged or unusual files.

#include "chartelements/plotconfignames.h"
#include "platform/base/textfile.h"
#include "chartelements/plotstyledefaults.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using kestrova::test::readBytes;
using kestrova::test::TempDir;

// Lines joined by the line ends of a file written in text mode.
std::string dosLines(const std::vector<std::string>& lines)
{
    // Appends CR LF after every line, which matches what the test reads back byte for byte from a
    // file written in text mode.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The title, then six counted lists of nine name,value entries in name order, the first list being
// the screen colours, then the screen and print background colours: 1 + 6 × 10 + 2 = 63 lines.
const std::vector<std::string> defaultLineSection = {
    "Line and Background Options",
    "9", "annotations,16711935", "axes,0", "band highlight,0", "bands,0", "grid,8421504",
    "indicator 1,16711680", "indicator 2,65280", "indicator 3,16776960", "quotes,255",
    "9", "annotations,0", "axes,0", "band highlight,255", "bands,255", "grid,0",
    "indicator 1,16711680", "indicator 2,65280", "indicator 3,16776960", "quotes,255",
    "9", "annotations,0", "axes,0", "band highlight,0", "bands,0", "grid,2",
    "indicator 1,0", "indicator 2,0", "indicator 3,0", "quotes,0",
    "9", "annotations,0", "axes,0", "band highlight,0", "bands,0", "grid,0",
    "indicator 1,0", "indicator 2,0", "indicator 3,0", "quotes,0",
    "9", "annotations,1", "axes,1", "band highlight,1", "bands,1", "grid,1",
    "indicator 1,1", "indicator 2,1", "indicator 3,1", "quotes,1",
    "9", "annotations,2", "axes,3", "band highlight,1", "bands,1", "grid,1",
    "indicator 1,1", "indicator 2,1", "indicator 3,1", "quotes,1",
    "16777215", "16777215",
};

// The marker title and six counted lists of four entries, with no background lines: 1 + 6 × 5 = 31
// lines.
const std::vector<std::string> defaultMarkerSection = {
    "Marker Options",
    "4", "indicator 1,0", "indicator 2,0", "indicator 3,0", "quotes,0",
    "4", "indicator 1,0", "indicator 2,0", "indicator 3,0", "quotes,0",
    "4", "indicator 1,None", "indicator 2,None", "indicator 3,None", "quotes,None",
    "4", "indicator 1,square", "indicator 2,diamond", "indicator 3,circle", "quotes,cross",
    "4", "indicator 1,4", "indicator 2,4", "indicator 3,4", "quotes,4",
    "4", "indicator 1,4", "indicator 2,4", "indicator 3,4", "quotes,4",
};

TEST(ConfigSections, DefaultSectionsAreWrittenByteForByte)
{
    // Writes into the temporary directory and reads the raw bytes back, so the line ends and every
    // digit are compared.
    TempDir dir;
    {
        platform::TextOfstream out(plotconfig::configFileName);
        defaultLineStyle().writeLineOptions(out);
        defaultMarkerStyle().writeMarkerOptions(out);
    }
    // The size checks guard the tables above against a lost or an extra line.
    EXPECT_EQ(defaultLineSection.size(), 63u);
    EXPECT_EQ(defaultMarkerSection.size(), 31u);
    std::vector<std::string> whole = defaultLineSection;
    whole.insert(whole.end(), defaultMarkerSection.begin(), defaultMarkerSection.end());
    EXPECT_EQ(readBytes(dir.file("config.ini")), dosLines(whole));
}

// Compares all six line maps and both backgrounds.
void expectSameLines(lineConfig& a, lineConfig& b)
{
    EXPECT_EQ(a.screenColors(), b.screenColors());
    EXPECT_EQ(a.printColors(), b.printColors());
    EXPECT_EQ(a.screenStyles(), b.screenStyles());
    EXPECT_EQ(a.printStyles(), b.printStyles());
    EXPECT_EQ(a.screenWidths(), b.screenWidths());
    EXPECT_EQ(a.printWidths(), b.printWidths());
    EXPECT_EQ(a.screenBackground(), b.screenBackground());
    EXPECT_EQ(a.printBackground(), b.printBackground());
}

// Compares all six marker maps; markers have no backgrounds.
void expectSameMarkers(markerConfig& a, markerConfig& b)
{
    EXPECT_EQ(a.screenColors(), b.screenColors());
    EXPECT_EQ(a.printColors(), b.printColors());
    EXPECT_EQ(a.screenStyles(), b.screenStyles());
    EXPECT_EQ(a.printStyles(), b.printStyles());
    EXPECT_EQ(a.screenSizes(), b.screenSizes());
    EXPECT_EQ(a.printSizes(), b.printSizes());
}

// Styles no chart window sets, but that a file or a lookup can bring: odd
// pen styles and widths, negative sizes, blank-ended and empty marker names,
// an empty map.
void giveUnusualValues(lineConfig& lines, markerConfig& markers)
{
    lines.setScreenColors({{"a", TColor(255, 0, 0)}, {"b", TColor(0, 255, 0)}, {"c", TColor(0, 0, 255)}});
    lines.setPrintStyles({{"grid", 7}});
    lines.setScreenWidths({{"axes", -3}, {"grid", 9}});
    // An empty map has to come back empty after the round trip.
    lines.setPrintWidths({});
    lines.setPrintBackground(TColor(0x123456));
    markers.setScreenStyles({{"indicator 1", ""}, {"indicator 2", "x  "}, {"quotes", ""}});
    markers.setPrintSizes({{"quotes", -12}});
    markers.screenStyle("indicator 0"); // adds an empty name before the others
}

TEST(ConfigSections, WrittenSectionsReadBackUnchanged)
{
    // Round-trips first the chart defaults and then the unusual values, each through its own file.
    for (bool unusual : {false, true}) {
        SCOPED_TRACE(unusual ? "unusual values" : "chart defaults");
        lineConfig lines = defaultLineStyle();
        markerConfig markers = defaultMarkerStyle();
        if (unusual)
            giveUnusualValues(lines, markers);
        TempDir dir;
        {
            platform::TextOfstream out(plotconfig::configFileName);
            lines.writeLineOptions(out);
            markers.writeMarkerOptions(out);
            // A font section title written after the two sections shows where the readers stop.
            out << plotconfig::fontSectionTitle << "\n";
        }
        lineConfig linesRead;
        markerConfig markersRead;
        platform::TextIfstream in(plotconfig::configFileName);
        ASSERT_TRUE(linesRead.readLineOptions(in));
        ASSERT_TRUE(markersRead.readMarkerOptions(in));
        expectSameLines(linesRead, lines);
        expectSameMarkers(markersRead, markers);
        // The reader stops right after its section: the font section follows.
        std::string next;
        EXPECT_TRUE(platform::readLine(in, next));
        EXPECT_EQ(next, plotconfig::fontSectionTitle);
    }
}

// An ostringstream writes plain "\n" line ends; the comparison cuts the text where the first two
// empty lists begin and checks that blue comes out as 16711680 and red as 255, with red in the low
// byte.
TEST(ConfigSections, ColoursAreWrittenAsRgbNumbers)
{
    lineConfig lines;
    lines.setScreenColors({{"blue", TColor(0, 0, 255)}, {"green", TColor(0, 255, 0)}, {"red", TColor(255, 0, 0)},
                           {"white", TColor::White}});
    std::ostringstream out;
    lines.writeLineOptions(out);
    EXPECT_EQ(out.str().substr(0, out.str().find("0\n0\n")),
              "Line and Background Options\n4\nblue,16711680\ngreen,65280\nred,255\nwhite,16777215\n");
}

// The marker lists come in the order screen colours, print colours, screen styles, print styles,
// screen sizes, print sizes; here only the two style lists have entries.
TEST(ConfigSections, EmptyMarkerNameKeepsTheEntriesAfterIt)
{
    std::istringstream in("Marker Options\n0\n0\n3\nindicator 1,\nindicator 2,   x  \nquotes,cross\n"
                          "1\nquotes,None\n0\n0\n");
    markerConfig markers;
    ASSERT_TRUE(markers.readMarkerOptions(in));
    // The empty value is kept as an empty name and reading carries on; the leading blanks of "   x
    // " are dropped while the trailing ones stay.
    EXPECT_EQ(markers.screenStyles(),
              (MarkerNameMap{{"indicator 1", ""}, {"indicator 2", "x  "}, {"quotes", "cross"}}));
    EXPECT_EQ(markers.printStyles(), (MarkerNameMap{{"quotes", "None"}}));
}

TEST(ConfigSections, BlankLinesAndLeadingBlanksBeforeTitleAndCountsAreSkipped)
{
    // The junk line before the title is skipped, and so are blank lines and leading blanks before
    // the title, the counts and the screen background.
    std::istringstream in("junk line\n\n   \n  Line and Background Options\n\n  1\nquotes,5\n0\n0\n0\n0\n0\n"
                          "\n  7\n 8\n");
    lineConfig lines;
    ASSERT_TRUE(lines.readLineOptions(in));
    // 5, 7 and 8 are turned into TColor as plain numbers.
    EXPECT_EQ(lines.screenColors(), (ColorMap{{"quotes", TColor(5)}}));
    EXPECT_EQ(lines.screenBackground(), TColor(7));
    EXPECT_EQ(lines.printBackground(), TColor(8));
}

TEST(ConfigSections, AnEmptyLineBetweenEntriesBecomesPartOfTheNextName)
{
    // The name is read up to its comma, so the blank line's line end stays at the front of the
    // next name instead of being skipped.
    std::istringstream in("Line and Background Options\n2\naxes,1\n\ngrid,2\n0\n0\n0\n0\n0\n0\n0\n");
    lineConfig lines;
    ASSERT_TRUE(lines.readLineOptions(in));
    EXPECT_EQ(lines.screenColors(), (ColorMap{{"axes", TColor(1)}, {"\ngrid", TColor(2)}}));
}

TEST(ConfigSections, ReadingAddsAndOverwritesButNeverRemoves)
{
    // The defaults hold nine screen colours; quotes is overwritten, extra is added and the other
    // eight are kept, which gives ten.
    lineConfig lines = defaultLineStyle();
    std::istringstream in("Line and Background Options\n2\nquotes,7\nextra,8\n0\n0\n0\n0\n0\n1\n2\n");
    ASSERT_TRUE(lines.readLineOptions(in));
    EXPECT_EQ(lines.screenColor("quotes"), TColor(7));
    EXPECT_EQ(lines.screenColor("extra"), TColor(8));
    EXPECT_EQ(lines.screenColor("grid"), TColor(128, 128, 128));
    EXPECT_EQ(lines.screenColors().size(), 10u);
}

struct BrokenSection {
    const char* name;
    const char* text;
};

TEST(ConfigSections, ABrokenLineSectionFailsAndKeepsWhatWasRead)
{
    // Each case breaks the section at a different point, and entries read before the break stay in
    // the config; trailing blanks after the title, or a title with no line end, keep the title
    // from matching.
    const BrokenSection cases[] = {
        {"no title", "Marker Options\n0\n"},
        {"blanks after the title", "Line and Background Options  \n0\n0\n0\n0\n0\n0\n1\n2\n"},
        {"title as last line without line end", "Line and Background Options"},
        {"letters for a count", "Line and Background Options\n1\nquotes,9\nabc\n"},
        {"letters for a value", "Line and Background Options\n2\nquotes,9\nextra,blue\n"},
        {"ends inside a list", "Line and Background Options\n3\nquotes,9\n"},
        {"no screen background", "Line and Background Options\n1\nquotes,9\n0\n0\n0\n0\n0\nwhite\n2\n"},
        {"no print background", "Line and Background Options\n1\nquotes,9\n0\n0\n0\n0\n0\n1\n"},
    };
    for (const BrokenSection& c : cases) {
        SCOPED_TRACE(c.name);
        lineConfig lines = defaultLineStyle();
        std::istringstream in(c.text);
        EXPECT_FALSE(lines.readLineOptions(in));
        // Only the cases whose names contain "title" fail before any entry, which leaves quotes at
        // its default; all the others read quotes,9 first.
        const bool titleFound = std::string(c.name).find("title") == std::string::npos;
        EXPECT_EQ(lines.screenColor("quotes"), titleFound ? TColor(9) : TColor(255, 0, 0));
        // An entry whose value cannot be read is left out.
        EXPECT_EQ(lines.screenColors().count("extra"), 0u);
        // Only the last case gets as far as the screen background, 1; in "no screen background"
        // the value "white" is not a number, so that case leaves the default.
        EXPECT_EQ(lines.screenBackground(), std::string(c.name) == "no print background" ? TColor(1) : TColor::White);
        // No case reads a print background, so it keeps its default.
        EXPECT_EQ(lines.printBackground(), TColor::White);
    }
}

TEST(ConfigSections, ABrokenMarkerSectionFailsAndKeepsWhatWasRead)
{
    const BrokenSection cases[] = {
        {"no title", "Line and Background Options\n"},
        {"letters for a size", "Marker Options\n1\nquotes,9\n0\n0\n0\n0\n1\nquotes,big\n"},
        {"ends inside the names", "Marker Options\n1\nquotes,9\n0\n2\nquotes,x\n"},
        {"last list missing", "Marker Options\n1\nquotes,9\n0\n0\n0\n0\n"},
    };
    for (const BrokenSection& c : cases) {
        SCOPED_TRACE(c.name);
        markerConfig markers = defaultMarkerStyle();
        std::istringstream in(c.text);
        // The screen colour of quotes is read before the break in every case except the one
        // without a title; no case sets the print size of quotes, so it keeps its default of 4.
        EXPECT_FALSE(markers.readMarkerOptions(in));
        EXPECT_EQ(markers.screenColor("quotes"), std::string(c.name) == "no title" ? TColor::Black : TColor(9));
        EXPECT_EQ(markers.printSize("quotes"), 4);
    }
}

TEST(ConfigSections, AMissingFileChangesNothing)
{
    // The new temporary directory holds no config file, so there is nothing to read, and the
    // failed read has to leave every default untouched.
    TempDir dir;
    platform::TextIfstream in(plotconfig::configFileName);
    lineConfig lines = defaultLineStyle();
    EXPECT_FALSE(lines.readLineOptions(in));
    lineConfig defaults = defaultLineStyle();
    expectSameLines(lines, defaults);
}

} // namespace
