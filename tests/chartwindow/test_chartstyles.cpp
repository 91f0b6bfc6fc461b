// The styles a full paint hands to the chart's markers, on screen and on
// paper: shared marker objects, the markers-only default of line 1 and the
// pen widths of printed markers.

#include "platform/base/gdirecorddc.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/paintchecks.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// Each series has this many bars, so the counts below are multiples of it: 60 bars drawn with two
// strokes each for two series gives 2 * 2 * 60 = 240.
constexpr int kBars = 60;

// Counts the ellipse records whose pen matches both colour and width; each match adds the bool as
// 1.
int ellipsesWith(const std::vector<GdiRecord>& records, TColor colour, int width)
{
    int n = 0;
    for (const GdiRecord& r : records)
        n += r.shape.kind == GdiShape::Ellipse && r.state.pen.GetColor() == colour && r.state.pen.GetWidth() == width;
    return n;
}

// The members start in declaration order, so dir exists before the chart is made and outlives it.
// SetUp then plots the 60 bars as closing prices.
class ChartStyles : public ::testing::Test {
protected:
    void SetUp() override
    {
        closingPrices display;
        plotPrices(*chart, display, data, 0, kBars - 1);
    }

    // Three indicator lines on a scale of their own.
    void plotThreeLines()
    {
        // Three flat series at 20, 50 and 80, one value per bar.
        chart->plotTriple(std::vector<double>(kBars, 20), std::vector<double>(kBars, 50),
                          std::vector<double>(kBars, 80), "low", "middle", "high", "Three", 0, 10, 100, false, true,
                          false);
    }

    // Starts from the current print or screen maps, so items not named keep their styles and
    // earlier calls add up. Shapes and colours are both written back to the same target.
    void setMarkers(bool print, const std::map<std::string, std::pair<std::string, TColor>>& styles)
    {
        MarkerNameMap shapes = print ? chart->markerStyle->printStyles() : chart->markerStyle->screenStyles();
        ColorMap colours = print ? chart->markerStyle->printColors() : chart->markerStyle->screenColors();
        for (const auto& [item, style] : styles) {
            shapes[item] = style.first;
            colours[item] = style.second;
        }
        if (print) {
            chart->markerStyle->setPrintStyles(shapes);
            chart->markerStyle->setPrintColors(colours);
        } else {
            chart->markerStyle->setScreenStyles(shapes);
            chart->markerStyle->setScreenColors(colours);
        }
    }

    std::vector<GdiRecord> paint(bool print)
    {
        return paintedRecords(*chart, print);
    }

    kestrova::test::TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
    PlotData data = weekdayData(kBars, 61);
};

} // namespace

TEST_F(ChartStyles, ItemsOfOneShapeShareTheColourOfTheLastItem)
{
    plotThreeLines();
    const TColor quotesColour(1, 2, 3), lineColour(4, 5, 6);
    // Quotes and indicator 2 share the shape "x", and only indicator 2's colour is expected in the
    // paint.
    setMarkers(false, {{"quotes", {"x", quotesColour}}, {"indicator 2", {"x", lineColour}}});
    const std::vector<GdiRecord> records = paint(false);
    EXPECT_EQ(linesWith(records, quotesColour, 1), 0);
    EXPECT_GE(linesWith(records, lineColour, 1), 2 * 2 * kBars); // two strokes, two series
}

TEST_F(ChartStyles, LineDrawnAsMarkersOnlyShowsBlackSquaresWithoutAShape)
{
    chart->setMarkersOnly();
    plotThreeLines();
    setMarkers(false, {{"indicator 1", {"None", TColor(9, 9, 9)}}});
    setMarkers(true, {{"indicator 1", {"None", TColor(9, 9, 9)}}});
    struct Case {
        bool print;
        int width;
    };
    // A marker is drawn one pixel wide on screen and two pixels wide on paper.
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.print ? "print" : "screen");
        const std::vector<GdiRecord> records = paint(c.print);
        // With at least four strokes per bar, 60 bars give at least 240.
        EXPECT_GE(linesWith(records, TColor::Black, c.width, 8), 4 * kBars); // a square of half size 4 per bar
        EXPECT_EQ(linesWith(records, TColor(9, 9, 9), c.width), 0);
    }
}

TEST_F(ChartStyles, PrintedMarkersAreTwoPixelsWideExceptTheThirdLines)
{
    plotThreeLines();
    struct Case {
        const char* item;
        const char* shape;
        TColor colour;
        int width;
    };
    const Case cases[] = {
        {"quotes", "cross", TColor(10, 0, 0), 2},
        {"indicator 1", "square", TColor(0, 10, 0), 2},
        {"indicator 2", "diamond", TColor(0, 0, 10), 2},
        {"indicator 3", "circle", TColor(10, 10, 0), 1},
    };
    // Each call reads the print maps the last call wrote, so all four cases end up set together.
    for (const Case& c : cases)
        setMarkers(true, {{c.item, {c.shape, c.colour}}});
    const std::vector<GdiRecord> printed = paint(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Circles are recorded as ellipses and every other shape as lines, so each case is counted
        // by its own kind.
        const int drawn = std::string(c.shape) == "circle" ? ellipsesWith(printed, c.colour, c.width)
                                                           : linesWith(printed, c.colour, c.width);
        EXPECT_GE(drawn, kBars);
    }
    // The screen shapes are "None": the next screen paint draws no markers.
    const std::vector<GdiRecord> screen = paint(false);
    // Only the print maps were changed, so any record with a case's colour and width on screen
    // would be a stray marker.
    for (const Case& c : cases)
        EXPECT_EQ(linesWith(screen, c.colour, c.width) + ellipsesWith(screen, c.colour, c.width), 0) << c.item;
}
