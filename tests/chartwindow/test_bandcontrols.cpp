// The band controls on the offscreen chart: Band Readout shows the icons of
// the drawn lines, each icon cycles its line through the states 2, 0, 1 with
// the matching pen and icon, the increment edit and Reset Incr. (with SHIFT
// for every symbol of the list).

#include "tests/chartwindow/chartfixture.h"

#include "chartelements/plotconfignames.h"
#include "platform/base/gdirecorddc.h"
#include "platform/base/keystate.h"
#include "platform/base/wintypes.h"
#include "platform/ui/edit.h"
#include "platform/ui/icon.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace charttest;
using kestrova::test::click;

namespace {

// Icon statics top to bottom: lines 6 to 0.
constexpr int iconOfLine[7] = {138, 144, 139, 140, 141, 143, 142};
// A band segment counts as highlighted only when its pen has this width, which SetUp gives to the
// band highlight element.
constexpr int highlightWidth = 3;

// Returns the id of the icon the static shows for that line, or 0 when it shows none.
int iconShown(testPlotWin& chart, int line)
{
    const TIcon* icon = dynamic_cast<TIconStatic*>(chart.ChildWithId(iconOfLine[line]))->GetIcon();
    return icon ? icon->GetId() : 0;
}

// Counts as usable only when both visible and enabled.
bool usable(testPlotWin& chart, int id)
{
    TWindow* control = chart.ChildWithId(id);
    return control->IsWindowVisible() && control->IsWindowEnabled();
}

// Band line segments drawn with the wide highlight pen.
int highlightedSegments(testPlotWin& chart)
{
    // Paints only the plot into a recording DC and counts the lines drawn with the highlight
    // width.
    TRecordingDC dc;
    chart.paintPlot(dc);
    const auto lines = dc.recordsOf(GdiShape::Line);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const GdiRecord& r) {
        return r.state.pen.GetWidth() == highlightWidth;
    }));
}

class BandControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        WidthMap widths = chart->lineStyle->screenWidths();
        widths[plotconfig::bandHighlight] = highlightWidth;
        chart->lineStyle->setScreenWidths(widths);
        // The highlight width is set in the screen widths before the bands are plotted: two bands
        // of Bollinger on bars 20 to 79.
        plotPrices(*chart, display, data, 20, 79, BandKind::Bollinger, 2, 2.0);
    }
    std::filesystem::path pngDir = std::filesystem::current_path() / "rendered_charts";
    kestrova::test::TempDir dir;
    // Three symbols in the list, so Reset Incr. with SHIFT has entries other than the plotted one
    // to reset.
    std::unique_ptr<testPlotWin> chart = makeChart({"AAA", plottedSymbol, "ZZZ"});
    PlotData data = weekdayData(80, 71);
    candleSticks display;
};

} // namespace

TEST_F(BandControls, BandReadoutShowsTheIconsOfTheDrawnLinesInsteadOfTheFrames)
{
    for (int line = 0; line < 7; ++line)
        EXPECT_FALSE(usable(*chart, iconOfLine[line])) << line;
    EXPECT_TRUE(usable(*chart, 132));
    ASSERT_TRUE(click(*chart, 130));
    EXPECT_TRUE(chart->bandReadout);
    EXPECT_FALSE(usable(*chart, 132));
    EXPECT_FALSE(usable(*chart, 146));
    for (int line = 0; line < 7; ++line)
        EXPECT_EQ(usable(*chart, iconOfLine[line]), line >= 1 && line <= 5) << line;
    EXPECT_EQ(iconShown(*chart, 3), 1004);
    EXPECT_EQ(kestrova::test::readBytes(dir.file("annot.ini")), "BANDREADOUT\r\n");
}

TEST_F(BandControls, EachIconCyclesItsLineThroughHighlightAndBack)
{
    ASSERT_TRUE(click(*chart, 130));
    EXPECT_EQ(highlightedSegments(*chart), 0);
    for (int line = 1; line <= 5; ++line) {
        SCOPED_TRACE(line);
        const int element = std::vector<int>{-1, 4, 2, 0, 1, 3}[line];
        // Three clicks take the line through states 0, 1 and 2, with icon id 1002 plus the state,
        // ending where it began.
        for (int expected : {0, 1, 2}) {
            ASSERT_TRUE(click(*chart, iconOfLine[line]));
            EXPECT_EQ(chart->bandLineStates[plottedSymbol][element], expected);
            EXPECT_EQ(iconShown(*chart, line), 1002 + expected);
            EXPECT_EQ(highlightedSegments(*chart) > 0, expected != 2);
        }
    }
    // The state file is checked after the chart is destroyed.
    chart.reset();
    EXPECT_EQ(kestrova::test::readBytes(dir.file("tickincr.ini")), "KSTR 2 2 2 2 2 2 2 2 2\r\n");
}

TEST_F(BandControls, IncrementFromTheEditAndResetWithAndWithoutShift)
{
    auto* edit = dynamic_cast<TEdit*>(chart->ChildWithId(128));
    EXPECT_EQ(edit->GetText(), "1.00");
    // With two bands, a typed 1.5 followed by Show stores 3.0 for the symbol while 1.5 is in use.
    ASSERT_TRUE(kestrova::test::retype(*chart, 128, "1.5"));
    ASSERT_TRUE(click(*chart, 121));
    EXPECT_DOUBLE_EQ(chart->bandIncrements[plottedSymbol], 3.0);
    EXPECT_DOUBLE_EQ(chart->bandIncrementInUse, 1.5);

    // Without SHIFT, only the plotted symbol is reset, and AAA gains no entry.
    ASSERT_TRUE(click(*chart, 131));
    EXPECT_EQ(edit->GetText(), "1.00");
    EXPECT_DOUBLE_EQ(chart->bandIncrements[plottedSymbol], 2.0);
    EXPECT_EQ(chart->bandIncrements.count("AAA"), 0u);

    platform::setKeyDown(VK_SHIFT, true);
    ASSERT_TRUE(click(*chart, 131));
    // SHIFT is released straight after the click, so later clicks see it up.
    platform::setKeyDown(VK_SHIFT, false);
    for (const char* name : {"AAA", plottedSymbol, "ZZZ"})
        EXPECT_DOUBLE_EQ(chart->bandIncrements[name], 2.0) << name;
}

TEST_F(BandControls, MiddleBandAloneStoresNoTypedIncrement)
{
    auto other = makeChart();
    // A band count of -1 draws the middle band alone.
    plotPrices(*other, display, data, 20, 79, BandKind::Bollinger, -1, 2.0);
    const auto before = other->bandIncrements;
    ASSERT_TRUE(kestrova::test::retype(*other, 128, "5"));
    ASSERT_TRUE(click(*other, 121));
    EXPECT_EQ(other->bandIncrements, before);
}

TEST_F(BandControls, RenderedWithIconsAndTheReadoutBox)
{
    ASSERT_TRUE(click(*chart, 130));
    ASSERT_TRUE(click(*chart, iconOfLine[4]));
    ASSERT_TRUE(click(*chart, iconOfLine[2]));
    ASSERT_TRUE(click(*chart, iconOfLine[2]));
    // The readout is refreshed before rendering.
    chart->refreshReadout();
    const QImage image = chart->renderImage();
    std::filesystem::create_directories(pngDir);
    image.save(QString::fromStdString((pngDir / "band_controls.png").string()));
    // The state icons are drawn in the statics: the highlighted line's black mark.
    const QRect icon = chart->ChildWithId(iconOfLine[4])->GetHandle()->geometry();
    int black = 0;
    // Counts pure black pixels inside the icon's geometry.
    for (int y = icon.top(); y <= icon.bottom(); ++y)
        for (int x = icon.left(); x <= icon.right(); ++x)
            black += image.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(black, 10);
}
