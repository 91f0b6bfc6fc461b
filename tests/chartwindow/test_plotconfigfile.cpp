// "config.ini": the defaults a new chart writes, byte for byte, and what
// reading gives back, including font records whose one-byte fields hold
// blanks, line feeds or zero bytes.

#include "chartelements/plotconfignames.h"
#include "chartwindow/plotconfigfile.h"
#include "chartelements/plotstyledefaults.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/configfiletext.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace charttest;
using kestrova::test::readBytes;
using kestrova::test::TempDir;
using kestrova::test::writeBytes;

// The chart writes config.ini where dir.file finds it. The expected text has LF line ends, and
// crlf turns them into the file's CRLF.
TEST(PlotConfigFile, NewChartWritesTheDefaultsByteForByte)
{
    TempDir dir;
    auto chart = makeChart();
    chart->writeConfig();
    EXPECT_EQ(readBytes(dir.file("config.ini")), crlf(defaultConfigText()));
}

TEST(PlotConfigFile, ChartWithoutConfigFileStartsWithTheDefaultStyles)
{
    TempDir dir;
    auto chart = makeChart();
    EXPECT_EQ(chart->lineStyle->screenColor("quotes"), TColor(255, 0, 0));
    EXPECT_EQ(chart->lineStyle->screenColor("indicator 1"), TColor(0, 0, 255));
    EXPECT_EQ(chart->lineStyle->screenColor("indicator 2"), TColor(0, 255, 0));
    EXPECT_EQ(chart->lineStyle->screenColor("indicator 3"), TColor(0, 255, 255));
    EXPECT_EQ(chart->lineStyle->screenStyle("grid"), PS_DOT);
    EXPECT_EQ(chart->lineStyle->screenColor("grid"), TColor(128, 128, 128));
    // Markers are off on screen for every series, while the print style of indicator 2 still has a
    // shape.
    for (const char* item : {"quotes", "indicator 1", "indicator 2", "indicator 3"})
        EXPECT_EQ(chart->markerStyle->screenStyle(item), "None") << item;
    EXPECT_EQ(chart->markerStyle->printStyle("indicator 2"), "diamond");
    // lfEscapement is in tenths of a degree, so 900 sets the y-axis title at 90 degrees.
    EXPECT_EQ(chart->fontStyle->screenFont("y-axis title")->Description().lfEscapement, 900);
}

TEST(PlotConfigFile, WrittenStylesReadBackIntoTheNextChart)
{
    TempDir dir;
    {
        auto chart = makeChart();
        ColorMap colors = chart->lineStyle->screenColors();
        colors["quotes"] = TColor(1, 2, 3);
        chart->lineStyle->setScreenColors(colors);
        MarkerNameMap shapes = chart->markerStyle->screenStyles();
        shapes["indicator 2"] = "x";
        chart->markerStyle->setScreenStyles(shapes);
        LOGFONT odd = defaultFontDescription("legend");
        odd.lfHeight = -14;
        // A space, a line feed and 255 in one-byte fields check that reading neither splits on
        // blanks nor stops at a line end.
        odd.lfPitchAndFamily = ' ';
        odd.lfOutPrecision = '\n';
        odd.lfItalic = 255;
        odd.lfFaceName = "DejaVu Sans";
        FontMap print = chart->fontStyle->printFonts();
        print["legend"] = makeFont(odd);
        chart->fontStyle->setPrintFonts(print);
        chart->writeConfig();
    }
    auto next = makeChart();
    EXPECT_EQ(next->lineStyle->screenColor("quotes"), TColor(1, 2, 3));
    EXPECT_EQ(next->markerStyle->screenStyle("indicator 2"), "x");
    const LOGFONT& legend = next->printFonts.at("legend")->Description();
    EXPECT_EQ(legend.lfHeight, -14);
    EXPECT_EQ(legend.lfPitchAndFamily, ' ');
    EXPECT_EQ(legend.lfOutPrecision, '\n');
    EXPECT_EQ(legend.lfItalic, 255);
    EXPECT_EQ(legend.lfFaceName, "DejaVu Sans");
    // The chart's printFonts map and the style object must both carry the font read from the file.
    EXPECT_EQ(next->fontStyle->printFont("legend")->Description(), legend);
    EXPECT_EQ(next->fontStyle->screenFont("x-axis vert labels")->Description().lfOrientation, 900);
    // Rewriting what was read gives the same file.
    const std::string first = readBytes(dir.file("config.ini"));
    next->writeConfig();
    EXPECT_EQ(readBytes(dir.file("config.ini")), first);
}

TEST(PlotConfigFile, FontRecordKeepsEveryByteAndCutsLongFaceNames)
{
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = 700;
    font.lfItalic = 0;
    font.lfUnderline = 13;
    font.lfStrikeOut = 32;
    font.lfCharSet = 10;
    font.lfQuality = 9;
    // Forty characters, longer than a record keeps.
    font.lfFaceName = std::string(40, 'F');
    std::stringstream stream;
    writeFontRecord(stream, font);
    writeFontRecord(stream, defaultFontDescription("readout"));
    LOGFONT first, second;
    ASSERT_TRUE(readFontRecord(stream, first));
    ASSERT_TRUE(readFontRecord(stream, second));
    // The face name comes back cut to 31 characters. Once it is restored, every other field must
    // match the written font.
    EXPECT_EQ(first.lfFaceName, std::string(31, 'F'));
    first.lfFaceName = font.lfFaceName;
    EXPECT_EQ(first, font);
    EXPECT_EQ(second, defaultFontDescription("readout"));
    // Only two records were written, so a third read meets the end of the stream and fails.
    EXPECT_FALSE(readFontRecord(stream, first));
}

TEST(PlotConfigFile, BrokenSectionsKeepTheDefaultsAfterThem)
{
    TempDir dir;
    std::string whole;
    {
        auto chart = makeChart();
        MarkerNameMap shapes = chart->markerStyle->screenStyles();
        shapes["quotes"] = "circle";
        chart->markerStyle->setScreenStyles(shapes);
        FontMap screen = chart->fontStyle->screenFonts();
        for (auto& [item, font] : screen) {
            LOGFONT bold = font->Description();
            // Making every screen font bold means any record that were read back would differ from
            // the defaults.
            bold.lfWeight = 700;
            font = makeFont(bold);
        }
        chart->fontStyle->setScreenFonts(screen);
        chart->writeConfig();
        whole = readBytes(dir.file("config.ini"));
    }
    struct Case {
        const char* name;
        std::string text;
        bool markersRead;
    };
    const size_t markers = whole.find("Marker Options");
    const size_t lastRecord = whole.rfind("0 0 0 0", whole.size() - 3);
    // Each cut file is read by a fresh chart. A cut before the marker section keeps the default
    // None markers. Any cut inside or before the font section leaves every font at its default, so
    // an incomplete font section counts as nothing, not as the records it holds.
    const Case cases[] = {
        {"only the line section", whole.substr(0, markers), false},
        {"fifteen font records", whole.substr(0, lastRecord), true},
        {"no font section", whole.substr(0, whole.find("Font Options")), true},
    };
    for (const Case& c : cases) {
        writeBytes(dir.file("config.ini"), c.text);
        auto chart = makeChart();
        EXPECT_EQ(chart->markerStyle->screenStyle("quotes"), c.markersRead ? "circle" : "None") << c.name;
        for (const char* item : plotconfig::fontItemOrder) {
            // Checked through both the style object and the chart's screenFonts map, which must
            // agree.
            EXPECT_EQ(chart->fontStyle->screenFont(item)->Description(), defaultFontDescription(item))
                << c.name << ": " << item;
            EXPECT_EQ(chart->screenFonts.at(item)->Description(), defaultFontDescription(item)) << c.name;
        }
    }
}
