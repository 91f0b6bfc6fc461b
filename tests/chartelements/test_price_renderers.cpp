// Geometry of the five price renderers and the line arithmetic they answer.

#include "chartelements/candlesticks.h"
#include "chartelements/candlevol.h"
#include "chartelements/closing.h"
#include "chartelements/equivolume.h"
#include "chartelements/financebars.h"
#include "platform/base/gdirecorddc.h"
#include "tests/chartelements/printgeometry.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<TPoint>;
// Every renderer in these tests draws with this pen, and a falling candle's body is filled with
// its colour.
const TPen kPen(TColor(0, 0, 200));

// A pane context whose logical units are device pixels, 10000 units wide.
void identityPane(TDC& dc, int width = 10000)
{
    // Equal window and viewport extents map one logical unit to one device pixel, so the recorded
    // logical points can be read as pixels.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt({width, 10000});
    dc.SetViewportExt({width, 10000});
}

// Gathers the logical points of each recorded shape of one kind, in drawing order.
std::vector<Points> shapesOf(const TRecordingDC& dc, GdiShape::Kind kind)
{
    std::vector<Points> shapes;
    for (const GdiRecord& r : dc.recordsOf(kind))
        shapes.push_back(r.shape.logical);
    return shapes;
}

TEST(PriceRenderers, BodyAndTickWidthsStayWithinBounds)
{
    struct Case {
        const char* name;
        bool candles;
        int barSpacing, paneWidth, halfWidth;
    } cases[] = {
        {"candle, spacing 1: lower bound cx / 200", true, 1, 10000, 25},
        {"candle, wide spacing: capped at cx / 100", true, 500, 10000, 50},
        {"candle, within bounds", true, 71, 10000, 35},
        {"bar, spacing 1: lower bound cx / 100", false, 1, 10000, 50},
        {"bar, wide spacing: capped at cx / 50", false, 1000, 10000, 100},
    };
    for (const Case& c : cases) {
        TRecordingDC dc;
        identityPane(dc, c.paneWidth);
        // A single rising bar at x 1000, so the candle body spans from close 250 down to open 150.
        const std::vector<int> x{1000}, high{300}, low{100}, open{150}, close{250};
        std::unique_ptr<quotes> q;
        if (c.candles)
            q = std::make_unique<candlesticks>(nullptr, x, 0, 0, "p", kPen, c.barSpacing, high, low, open, close);
        else
            q = std::make_unique<financeBars>(nullptr, x, 0, 0, "p", kPen, c.barSpacing, high, low, open, close);
        // layout takes its sizes from the pane context, and draw goes to a fresh recorder so that
        // only drawing calls are compared.
        q->layout(dc);
        TRecordingDC paint;
        q->draw(paint, 0);
        const int h = c.halfWidth;
        if (c.candles)
            EXPECT_EQ(shapesOf(paint, GdiShape::Rectangle), (std::vector<Points>{{{1000 - h, 250}, {1000 + h, 150}}}))
                << c.name;
        else
            EXPECT_EQ(shapesOf(paint, GdiShape::Line)[1], (Points{{1000, 150}, {1000 - h, 150}})) << c.name;
    }
}

TEST(PriceRenderers, CandlesHollowWhenRisingFilledWhenFalling)
{
    TRecordingDC pane;
    identityPane(pane, 2000); // spacing 21 gives the width 20, within 10..20
    // Bar 0 rises, bar 1 falls, bar 2 opens and closes alike.
    candlesticks c(nullptr, {100, 200, 300}, 0, 2, "p", kPen, 21, {50, 60, 70}, {10, 20, 30}, {20, 50, 40},
                   {40, 30, 40});
    c.layout(pane);
    TRecordingDC paint;
    // A rising candle's hollow body is filled with this background colour, which is checked on
    // rects[0].
    paint.SetBkColor(TColor(250, 250, 0));
    c.draw(paint, 0);

    const auto rects = paint.recordsOf(GdiShape::Rectangle);
    // Bar 2 opens and closes at 40, so it draws a line instead of a rectangle, leaving two
    // rectangles.
    ASSERT_EQ(rects.size(), 2u);
    // Bar 0 spans x 100 plus or minus 10; its top is close 40 and its bottom is open 20.
    EXPECT_EQ(rects[0].shape.logical, (Points{{90, 40}, {110, 20}}));
    EXPECT_EQ(rects[0].state.brush, TBrush(TColor(250, 250, 0)));
    EXPECT_EQ(rects[1].shape.logical, (Points{{190, 50}, {210, 30}}));
    EXPECT_EQ(rects[1].state.brush, TBrush(kPen.GetColor()));
    EXPECT_EQ(rects[1].state.pen, kPen);

    const auto lines = shapesOf(paint, GdiShape::Line);
    // Bars 0 and 1 draw two wicks each, and bar 2 draws its wicks 70 to 40 and 30 to 40 plus the
    // flat body, which gives 4 + 3 = 7 lines.
    ASSERT_EQ(lines.size(), 7u); // two wicks per bar and the flat body
    // The upper wick runs from the body top 40 up to high 50, and the lower wick from open 20 down
    // to low 10.
    EXPECT_EQ(lines[0], (Points{{100, 40}, {100, 50}}));
    EXPECT_EQ(lines[1], (Points{{100, 20}, {100, 10}}));
    EXPECT_EQ(lines[6], (Points{{290, 40}, {310, 40}}));
    // The high and low points pair the bar's x with its high and low.
    EXPECT_EQ(c.highPoint(1), TPoint(200, 60));
    EXPECT_EQ(c.lowPoint(1), TPoint(200, 20));
}

TEST(PriceRenderers, FinanceBarTicksPointOpenLeftCloseRight)
{
    TRecordingDC pane;
    identityPane(pane);
    financeBars b(nullptr, {100, 200}, 0, 1, "p", kPen, 1, {50, 60}, {10, 20}, {20, 50}, {40, 30});
    b.layout(pane);
    TRecordingDC paint;
    b.draw(paint, 0);
    // Each bar draws high to low, then the open tick going left, then the close tick going right.
    // Spacing 1 on a 10000-wide pane gives ticks of the lower-bound length 50.
    EXPECT_EQ(shapesOf(paint, GdiShape::Line),
              (std::vector<Points>{{{100, 50}, {100, 10}}, {{100, 20}, {50, 20}}, {{100, 40}, {150, 40}},
                                   {{200, 60}, {200, 20}}, {{200, 50}, {150, 50}}, {{200, 30}, {250, 30}}}));
    EXPECT_EQ(b.highPoint(1), TPoint(200, 60));
    EXPECT_EQ(b.lowPoint(0), TPoint(100, 10));
}

TEST(PriceRenderers, VolumeDisplaysSpanTheBoxOfEachBar)
{
    const std::vector<int> x{40, 100, 130}, high{50, 60, 70}, low{10, 20, 30}, open{20, 50, 40}, close{40, 30, 60},
        volume{6, 3, 3};
    TRecordingDC pane;
    identityPane(pane);
    // Each bar's box runs from the previous bar's x to its own x, and from high to low.
    equiVolume e(nullptr, x, 0, 2, "p", kPen, high, low, volume);
    e.layout(pane);
    TRecordingDC paint;
    paint.SetBkColor(TColor(9, 9, 9));
    e.draw(paint, 0);
    // Bar 0 starts at 0, not before the first bar.
    EXPECT_EQ(shapesOf(paint, GdiShape::Rectangle),
              (std::vector<Points>{{{0, 50}, {40, 10}}, {{40, 60}, {100, 20}}, {{100, 70}, {130, 30}}}));
    // The first recorded call is bar 0's box, which is filled with the context's background
    // colour.
    EXPECT_EQ(paint.records()[0].state.brush, TBrush(TColor(9, 9, 9)));
    // The high and low points sit at the middle of the box: (40 + 100) / 2 = 70.
    EXPECT_EQ(e.highPoint(1), TPoint(70, 60));
    EXPECT_EQ(e.lowPoint(1), TPoint(70, 20));

    candleVol cv(nullptr, x, 0, 2, "p", kPen, open, high, low, close, volume);
    cv.layout(pane);
    // Clearing the recorder leaves only candleVol's calls in it.
    paint.clear();
    cv.draw(paint, 0);
    // candleVol keeps the same box edges but spans open to close, larger on top; bar 1's open 50
    // and close 30 give 50 over 30.
    EXPECT_EQ(shapesOf(paint, GdiShape::Rectangle),
              (std::vector<Points>{{{0, 40}, {40, 20}}, {{40, 50}, {100, 30}}, {{100, 60}, {130, 40}}}));
    EXPECT_EQ(cv.highPoint(1), TPoint(70, 60));
}

TEST(PriceRenderers, BarAtXFindsTheBoxHoldingX)
{
    const std::vector<int> x{40, 100, 130, 170};
    // Both displays cover bars 1 to 3.
    equiVolume e(nullptr, x, 1, 3, "p", kPen, {5, 5, 5, 5}, {1, 1, 1, 1}, {1, 1, 1, 1});
    candleVol cv(nullptr, x, 1, 3, "p", kPen, {2, 2, 2, 2}, {5, 5, 5, 5}, {1, 1, 1, 1}, {3, 3, 3, 3}, {1, 1, 1, 1});
    struct Case {
        int x, bar;
    } cases[] = {
        {101, 2}, {130, 2}, {131, 3}, {170, 3}, {1700, 3}, {1701, 0}, {0, 1}, {-50, 1}, {50, 1}, {100, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e.barAtX(c.x), c.bar) << "x " << c.x;
        EXPECT_EQ(cv.barAtX(c.x), c.bar) << "x " << c.x;
    }
}

TEST(PriceRenderers, ClosingLineWithMarkers)
{
    TRecordingDC pane;
    identityPane(pane);
    squareMarker square(TPen(TColor::Black), 1);
    closing c(nullptr, {10, 20, 30}, 0, 2, "p", kPen, nullptr, false, {5, 7, 6});
    c.setMarker(&square);
    c.layout(pane);
    TRecordingDC paint;
    c.draw(paint, 0);
    const auto lines = shapesOf(paint, GdiShape::Line);
    // The polyline starts with a zero-length segment at the first point, then one segment for each
    // later point.
    ASSERT_EQ(lines.size(), 3u + 3u * 4u); // the polyline (from the first point), four sides per marker
    EXPECT_EQ(lines[0], (Points{{10, 5}, {10, 5}}));
    EXPECT_EQ(lines[1], (Points{{10, 5}, {20, 7}}));
    // The first marker side lies 1 to the right of (10, 5) and spans y from 6 to 4, the square
    // marker's size around the point.
    EXPECT_EQ(lines[3], (Points{{11, 6}, {11, 4}}));
    // A closing line has one value per bar, so its high and low points are the same.
    EXPECT_EQ(c.highPoint(1), c.lowPoint(1));
    EXPECT_EQ(c.highest(0, 2), 7);
    EXPECT_EQ(c.lowest(0, 2), 5);
}

// 40 bars, x = 10 * bar, lows on the line 1000 + 5 * bar, highs 100 above.
struct LineSeries {
    std::vector<int> x, high, low, open, close;
    LineSeries()
    {
        for (int i = 0; i < 40; ++i) {
            x.push_back(10 * i);
            low.push_back(1000 + 5 * i);
            high.push_back(1100 + 5 * i);
            open.push_back(1050);
            close.push_back(1000 + 3 * i);
        }
    }
};

TEST(SeriesLines, TrendLinesRunThroughTheClickedBars)
{
    const LineSeries s;
    candlesticks c(nullptr, s.x, 0, 39, "p", kPen, 10, s.high, s.low, s.open, s.close);
    TPoint p1, p2;
    // Support runs through the lows of bars 10 (1050) and 20 (1100), rising 5 per bar, and the
    // clicks may come in either order. The last argument carries the ends 5 bars beyond each
    // clicked bar, to bar 5 (x 50, 1025) and bar 25 (x 250, 1125).
    EXPECT_TRUE(c.trendLineThrough(20, 10, true, p1, p2, 5));
    EXPECT_EQ(p1, TPoint(50, 1025));
    EXPECT_EQ(p2, TPoint(250, 1125));
    c.trendLineThrough(10, 20, false, p1, p2, 15); // resistance, clipped to the visible bars
    // Resistance runs through the highs, 1150 and 1200. Going 15 bars out would reach bar -5, so
    // the left end stops at bar 0 (1100). The right end reaches bar 35: 1100 + 5 * 35 = 1275.
    EXPECT_EQ(p1, TPoint(0, 1100));
    EXPECT_EQ(p2, TPoint(350, 1275));

    // Both clicks on one bar: no line, and nothing to draw.
    EXPECT_FALSE(c.trendLineThrough(12, 12, true, p1, p2, 5));
    EXPECT_EQ(p1, p2);

    closing line(nullptr, s.x, 0, 39, "p", kPen, nullptr, false, s.close);
    line.trendLineThrough(10, 20, false, p1, p2, 0);
    // A closing line runs through the closes, 1030 at bar 10 and 1060 at bar 20. With an extension
    // of 0, the ends stay on the clicked bars.
    EXPECT_EQ(p1, TPoint(100, 1030));
    EXPECT_EQ(p2, TPoint(200, 1060));
}

TEST(SeriesLines, RegressionOverARange)
{
    const LineSeries s;
    candlesticks c(nullptr, s.x, 0, 39, "p", kPen, 10, s.high, s.low, s.open, s.close);
    int deviation = -1;
    TPoint p1, p2;
    c.regressionOver(10, 20, 30, deviation, p1, p2);
    // The ends follow the bar midpoints 1050 + 5 * bar, which gives 1100 at bar 10 and 1200 at bar
    // 30. The expected 50 is the distance from each midpoint to its high and to its low.
    EXPECT_EQ(deviation, 50);
    EXPECT_EQ(p1, TPoint(100, 1100));
    EXPECT_EQ(p2, TPoint(300, 1200));

    // A first bar left of the pane starts the line at x 0 on its extension.
    std::vector<int> shifted;
    for (int x : s.x)
        shifted.push_back(x - 55);
    candlesticks left(nullptr, shifted, 0, 39, "p", kPen, 10, s.high, s.low, s.open, s.close);
    left.regressionOver(2, 20, 30, deviation, p1, p2);
    EXPECT_EQ(p1, TPoint(0, 1080)); // bar estimate 30 - 245 / 10 = 6, four bars past the first
    // Bar 30 lies at 300 - 55 = 245.
    EXPECT_EQ(p2, TPoint(245, 1200));

    // The projection on the first bar: no spacing to estimate, the line starts at the first bar.
    left.regressionOver(2, 2, 2, deviation, p1, p2);
    EXPECT_EQ(p1, TPoint(-35, 1060));

    closing line(nullptr, s.x, 0, 39, "p", kPen, nullptr, false, s.close);
    line.regressionOver(10, 20, 30, deviation, p1, p2);
    // The closes lie exactly on 1000 + 3 * bar, so the fit has no deviation.
    EXPECT_EQ(deviation, 0);
    EXPECT_EQ(p1, TPoint(100, 1030));
    EXPECT_EQ(p2, TPoint(300, 1090));
}

TEST(SeriesLines, RescaleMapsEveryPriceOntoTheNewAxis)
{
    // Prices 10.00 .. 10.39 at scale 1000, offset 9000; then scale 2000, offset 19000.
    std::vector<int> x, values;
    for (int i = 0; i < 40; ++i) {
        x.push_back(i);
        // Each value is 1000 + 10 * i, the price times 1000 minus 9000. For i = 5 that is 10.05,
        // and the new axis gives 10.05 * 2000 - 19000 = 1100.
        values.push_back(10000 + 10 * i - 9000);
    }
    candlesticks c(nullptr, x, 0, 39, "p", kPen, 10, values, values, values, values);
    c.rescale(2000, 1000, 19000, 9000);
    for (int i = 0; i < 40; ++i) {
        int bx, high, low, close, volume;
        c.barValues(i, bx, high, low, close, volume);
        const double price = 10.0 + 0.01 * i;
        // The tolerance of 1 allows for rounding in the integer rescale.
        EXPECT_NEAR(high, price * 2000 - 19000, 1) << i;
        EXPECT_EQ(bx, i);
        EXPECT_EQ(volume, 0); // no volume series
    }
}

TEST(SeriesLines, AnnotationNamesPerDisplay)
{
    const std::vector<int> v{1};
    const std::vector<std::string> all{"text", "line", "horizontal line", "support trendline", "resistance trendline",
                                       "linear regression", "Raff channel", "Fibonacci arcs", "Fibonacci fan",
                                       "Fibonacci retracement", "speed resistance", "quadrant lines",
                                       "Tirone midpoint", "Tirone mean"};
    EXPECT_EQ(candlesticks(nullptr, v, 0, 0, "p", kPen, 1, v, v, v, v).annotationNames(), all);
    EXPECT_EQ(financeBars(nullptr, v, 0, 0, "p", kPen, 1, v, v, v, v).annotationNames(), all);
    EXPECT_EQ(closing(nullptr, v, 0, 0, "p", kPen, nullptr, false, v).annotationNames(), all);
    // The volume-width displays drop the trendline, regression and Fibonacci tools; candleVol
    // keeps Tirone mean, which equiVolume lacks.
    EXPECT_EQ(equiVolume(nullptr, v, 0, 0, "p", kPen, v, v, v).annotationNames(),
              (std::vector<std::string>{"text", "line", "horizontal line", "quadrant lines", "Tirone midpoint"}));
    EXPECT_EQ(candleVol(nullptr, v, 0, 0, "p", kPen, v, v, v, v, v).annotationNames(),
              (std::vector<std::string>{"text", "line", "horizontal line", "quadrant lines", "Tirone midpoint",
                                        "Tirone mean"}));
}

} // namespace
