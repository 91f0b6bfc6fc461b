// Band lines, highlight pens, lag, and indicator lines.

#include "chartelements/bands.h"
#include "chartelements/indicator.h"
#include "platform/base/gdirecorddc.h"
#include "tests/chartelements/printgeometry.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<TPoint>;
// The band pen is blue, and highlighted lines use the red pen.
const TPen kBandPen(TColor(0, 0, 255));
const TPen kHighlightPen(TColor(255, 0, 0));

// The polylines drawn, each as its start point followed by its LineTo points,
// with the pen of its segments.
struct Polyline {
    Points points;
    TPen pen{TColor::Black};
};

// Consecutive line records join into one polyline while each starts where the last ended in
// logical units and uses the same pen. Expected lists repeat the first point because the first
// recorded line runs from the first bar to itself.
std::vector<Polyline> polylines(const TRecordingDC& dc)
{
    std::vector<Polyline> result;
    for (const GdiRecord& r : dc.recordsOf(GdiShape::Line)) {
        if (result.empty() || result.back().points.back() != r.shape.logical[0] || !(result.back().pen == r.state.pen))
            result.push_back({{r.shape.logical[0]}, r.state.pen});
        result.back().points.push_back(r.shape.logical[1]);
    }
    return result;
}

// Three bars at x 10, 20, 30; the middle at y 100, the upper band 40 above
// (device y grows downward); the lower lines mirror the upper ones.
bands makeBands(int count, double increment)
{
    // The bands span bars 0 to 2. The upper band is 60 and the middle 100, so the distance is 40.
    return bands(nullptr, {10, 20, 30}, 0, 2, kBandPen, kHighlightPen, {60, 60, 60}, {100, 100, 100}, 3, increment,
                 count);
}

TEST(Bands, LinesAtFractionsOfTheUpperDistanceMirroredBelow)
{
    bands b = makeBands(2, 1.0);
    for (int line : {1, 2, 4, 5})
        b.setLineVisible(line, line == 5 || line == 1);
    TRecordingDC dc;
    b.layout(dc);
    TRecordingDC paint;
    b.draw(paint, 0);
    const std::vector<Polyline> lines = polylines(paint);
    ASSERT_EQ(lines.size(), 5u);
    const int ys[] = {80, 60, 100, 120, 140}; // first above, second above, middle, first below, second below
    const TPen pens[] = {kBandPen, kHighlightPen, kBandPen, kBandPen, kHighlightPen};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(lines[k].points, (Points{{10, ys[k]}, {10, ys[k]}, {20, ys[k]}, {30, ys[k]}})) << "line " << k;
        EXPECT_EQ(lines[k].pen, pens[k]) << "line " << k;
    }
}

TEST(Bands, MoreThanThreeLinesUseTheBandPenAndIncrementScales)
{
    // With four lines a side, the fourth lies at the full distance times the increment, 40 × 0.5 =
    // 20 from the middle.
    bands b = makeBands(4, 0.5);
    for (int line = 0; line <= 6; ++line)
        b.setLineVisible(line, true);
    b.setLineVisible(7, true); // ignored
    TRecordingDC dc;
    b.layout(dc);
    TRecordingDC paint;
    b.draw(paint, 0);
    const std::vector<Polyline> lines = polylines(paint);
    ASSERT_EQ(lines.size(), 9u);
    for (const Polyline& l : lines)
        EXPECT_EQ(l.pen, kBandPen);
    EXPECT_EQ(lines[3].points.back().y, 80); // fourth line above: 40 * 0.5
    EXPECT_EQ(lines[8].points.back().y, 120);
}

TEST(Bands, LagShiftsOneBarRightAndDropsTheLastValue)
{
    // With a band count of 0, only the middle line is drawn.
    bands b = makeBands(0, 1.0);
    TRecordingDC dc;
    b.layout(dc);
    TRecordingDC paint;
    // A lag of 1 puts bar 0's value at bar 1's x, 20.
    b.draw(paint, 1);
    const std::vector<Polyline> lines = polylines(paint);
    ASSERT_EQ(lines.size(), 1u); // band count 0: the middle line alone
    EXPECT_EQ(lines[0].points, (Points{{20, 100}, {20, 100}, {30, 100}}));
    paint.clear();
    // A lag of 3 with three bars leaves nothing to draw.
    b.draw(paint, 3);
    EXPECT_TRUE(paint.records().empty());
}

TEST(Bands, ShortBandIsLaidOutAsFarAsItHasValues)
{
    // There are four bars but only two values, so lines stop at the second bar, x 20.
    bands b(nullptr, {10, 20, 30, 40}, 0, 3, kBandPen, kHighlightPen, {60, 60}, {100, 100}, 2, 1.0, 1);
    TRecordingDC dc;
    b.layout(dc);
    TRecordingDC paint;
    b.draw(paint, 0);
    for (const Polyline& l : polylines(paint))
        EXPECT_EQ(l.points.back().x, 20);
}

TEST(Bands, RescaleMovesTheBandValues)
{
    bands b(nullptr, {10}, 0, 0, kBandPen, kHighlightPen, {2000}, {1000}, 1, 1.0, 1);
    b.rescale(2000, 1000, 0, 0);
    TRecordingDC dc;
    b.layout(dc);
    TRecordingDC paint;
    b.draw(paint, 0);
    // With one line a side, the first line above lies at the upper band.
    EXPECT_EQ(polylines(paint)[0].points.back(), TPoint(10, 2000 + 2000)); // the first line above, at the upper band
}

TEST(IndicatorLine, PolylineMarkersAndLag)
{
    squareMarker marker(TPen(TColor::Black), 1);
    const std::vector<int> x{0, 10, 20, 30}, values{5, 6, 7, 8};
    struct Case {
        const char* name;
        bool drawLine;
        bool withMarker;
        int lag;
        Points line;
        size_t markers;
    } cases[] = {
        {"line, lag 0", true, false, 0, {{10, 6}, {10, 6}, {20, 7}, {30, 8}}, 0},
        {"negative lag counts as 0", true, false, -3, {{10, 6}, {10, 6}, {20, 7}, {30, 8}}, 0},
        {"lag 1: n - 1 points from the second bar", true, false, 1, {{20, 6}, {20, 6}, {30, 7}}, 0},
        {"markers only", false, true, 0, {}, 3},
        {"neither line nor marker", false, false, 0, {}, 0},
    };
    for (const Case& c : cases) {
        // The line covers bars 1 to 3: values 6, 7 and 8 at x 10, 20 and 30.
        indicator line(nullptr, x, 1, 3, "RSI", nullptr, c.withMarker, c.drawLine, kBandPen, values, 2, true);
        if (c.withMarker)
            line.setMarker(&marker);
        TRecordingDC dc;
        line.layout(dc);
        TRecordingDC paint;
        line.draw(paint, c.lag);
        const auto drawn = polylines(paint);
        if (c.line.empty()) {
            // Each square marker is four records, so three bars give 12.
            EXPECT_EQ(paint.records().size(), c.markers * 4) << c.name;
        } else {
            ASSERT_EQ(drawn.size(), 1u) << c.name;
            EXPECT_EQ(drawn[0].points, c.line) << c.name;
        }
    }
}

TEST(IndicatorLine, FewerValuesThanBars)
{
    // With only two values, the line ends at bar 1 with value 6.
    indicator line(nullptr, {0, 10, 20, 30}, 0, 3, "stop", nullptr, false, true, kBandPen, {5, 6}, 2, false);
    TRecordingDC dc;
    line.layout(dc);
    TRecordingDC paint;
    line.draw(paint, 0);
    EXPECT_EQ(polylines(paint)[0].points.back(), TPoint(10, 6));
    EXPECT_EQ(line.name(), "stop");
    EXPECT_FALSE(line.hasReadout());
}

} // namespace
