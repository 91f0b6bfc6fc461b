// Marker shapes, conversion of logical points, and the coordinate helper.

#include "chartelements/coordinate.h"
#include "chartelements/logicaltodevice.h"
#include "chartelements/marker.h"
#include "platform/base/gdicoorddc.h"
#include "platform/base/gdirecorddc.h"
#include "tests/chartelements/printgeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

namespace {

using Points = std::vector<TPoint>;

// The shapes a marker drew at (100, 50), as logical point lists.
std::vector<std::pair<GdiShape::Kind, Points>> drawAt(const Marker& marker, TRecordingDC& dc)
{
    // The marker draws around the DC's current position, so moving there first places it at (100,
    // 50).
    dc.MoveTo(100, 50);
    marker.draw(dc);
    // Only each record's kind and logical points are kept, so the comparison does not depend on
    // any device mapping.
    std::vector<std::pair<GdiShape::Kind, Points>> shapes;
    for (const GdiRecord& r : dc.records())
        shapes.emplace_back(r.shape.kind, r.shape.logical);
    return shapes;
}

TEST(Markers, ExactGeometryOfEachKind)
{
    const TPen pen(TColor(0, 128, 0));
    using K = GdiShape::Kind;
    struct Case {
        const char* name;
        std::unique_ptr<Marker> marker;
        std::vector<std::pair<K, Points>> shapes;
    };
    // Each case lists its shapes in drawing order as logical points around (100, 50); a cross of
    // size 4, for instance, draws a vertical line from y + 4 to y - 5 and a horizontal one from x
    // + 4 to x - 5, and a square of size 4 draws four lines round the corners at plus and minus 4.
    Case cases[] = {
        {"cross", std::make_unique<crossMarker>(pen, 4),
         {{K::Line, {{100, 54}, {100, 45}}}, {K::Line, {{104, 50}, {95, 50}}}}},
        {"x, d = 5", std::make_unique<xMarker>(pen, 4),
         {{K::Line, {{105, 55}, {94, 44}}}, {K::Line, {{105, 45}, {94, 56}}}}},
        {"square", std::make_unique<squareMarker>(pen, 4),
         {{K::Line, {{104, 54}, {104, 46}}}, {K::Line, {{104, 46}, {96, 46}}}, {K::Line, {{96, 46}, {96, 54}}},
          {K::Line, {{96, 54}, {104, 54}}}}},
        {"filled square", std::make_unique<filledSquareMarker>(pen, 4), {{K::Rectangle, {{96, 46}, {104, 54}}}}},
        {"diamond, size 1", std::make_unique<diamondMarker>(pen, 1),
         {{K::Line, {{100, 51}, {101, 50}}}, {K::Line, {{101, 50}, {100, 49}}}, {K::Line, {{100, 49}, {99, 50}}},
          {K::Line, {{99, 50}, {100, 51}}}}},
        {"filled diamond", std::make_unique<filledDiamondMarker>(pen, 4),
         {{K::Polygon, {{100, 55}, {105, 50}, {100, 45}, {95, 50}, {101, 56}}}}},
        {"circle", std::make_unique<circleMarker>(pen, 4), {{K::Ellipse, {{96, 46}, {104, 54}}}}},
        {"filled circle", std::make_unique<filledCircleMarker>(pen, 3), {{K::Ellipse, {{97, 47}, {103, 53}}}}},
    };
    for (const Case& c : cases) {
        TRecordingDC dc;
        // Comparing the vectors checks the kinds, the count, the order and every point at once.
        EXPECT_EQ(drawAt(*c.marker, dc), c.shapes) << c.name;
        // Every record, outline or fill, is drawn with the marker's pen.
        for (const GdiRecord& r : dc.records())
            EXPECT_EQ(r.state.pen, pen) << c.name;
    }
}

TEST(Markers, FillsFollowThePenAndTheContextIsLeftAsFound)
{
    // Filled shapes are filled in the pen's colour, while the outlined circle is filled with
    // white.
    struct Case {
        const char* name;
        std::unique_ptr<Marker> marker;
        TColor fill;
    } cases[] = {
        {"filled square", std::make_unique<filledSquareMarker>(TPen(TColor(200, 0, 0)), 2), TColor(200, 0, 0)},
        {"filled diamond", std::make_unique<filledDiamondMarker>(TPen(TColor(200, 0, 0)), 2), TColor(200, 0, 0)},
        {"circle", std::make_unique<circleMarker>(TPen(TColor(200, 0, 0)), 2), TColor::White},
    };
    for (const Case& c : cases) {
        TRecordingDC dc;
        const TPen callerPen(TColor(1, 2, 3));
        const TBrush callerBrush(TColor(4, 5, 6));
        // The caller's own pen and brush are selected first, so the checks below can tell that the
        // marker put them back.
        dc.SelectObject(callerPen);
        dc.SelectObject(callerBrush);
        drawAt(*c.marker, dc);
        // The last record is the shape that carries the fill.
        EXPECT_EQ(dc.records().back().state.brush, TBrush(c.fill)) << c.name;
        EXPECT_EQ(dc.GetPen(), callerPen) << c.name;
        EXPECT_EQ(dc.GetBrush(), callerBrush) << c.name;
        // The current position, which the marker uses as its centre, is back at (100, 50) after
        // drawing.
        EXPECT_EQ(dc.GetCurrentPosition(), TPoint(100, 50)) << c.name;
    }
}

// The chart window deletes its markers through the base type.
static_assert(std::has_virtual_destructor_v<Marker>);

TEST(Markers, SharedMarkerDrawsInTheColourConfiguredLast)
{
    // One marker object is configured several times; only the last setPen and setSize take effect.
    std::unique_ptr<Marker> shared = std::make_unique<squareMarker>(TPen(TColor::Black), 4);
    shared->setPen(TPen(TColor(255, 0, 0)));
    shared->setPen(TPen(TColor(0, 0, 255)));
    shared->setSize(2);
    TRecordingDC dc;
    drawAt(*shared, dc);
    EXPECT_EQ(dc.records()[0].state.pen.GetColor(), TColor(0, 0, 255));
    // Size 2 moves the first line's start to (100 + 2, 50 + 2).
    EXPECT_EQ(dc.records()[0].shape.logical[0], TPoint(102, 52));
}

TEST(LogicalToDevice, TruncatesTowardZero)
{
    TCoordinateDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt({1000, 1000});
    dc.SetViewportExt({333, 333});
    // 999 × 333 / 1000 = 332.667 becomes 332 and -332.667 becomes -332, where flooring would give
    // -333.
    TPoint points[] = {{999, -999}, {-999, 999}};
    logicalToDevice(dc, points, 2);
    EXPECT_EQ(points[0], TPoint(332, -332));
    EXPECT_EQ(points[1], TPoint(-332, 332));
    TPoint untouched(5, 5);
    // A count of zero leaves the point as it was.
    logicalToDevice(dc, &untouched, 0);
    EXPECT_EQ(untouched, TPoint(5, 5));
}

TEST(LogicalToDevice, QuotientsAreTheIntegerOnesAtEveryScale)
{
    // The conversion divides in double where that is exact: it must agree
    // with 64-bit integer division everywhere, just below an integer quotient,
    // past 2^52 and at the ends of the int range (clamped).
    struct Row {
        int value, windowOrg, viewportExt, windowExt, viewportOrg;
    } rows[] = {
        {999, 0, 333, 1000, 0},          {-999, 0, 333, 1000, 7},       {2999, 0, 1, 3, 0},
        {-2999, 0, 1, 3, 0},             {2147483647, 0, 2147483647, 3, 0}, {-2147483647, 1, 2097151, 7, -5},
        {2147483647, -2147483647, 1048577, 2147483646, 0}, {1 << 26, 0, 1 << 26, (1 << 26) - 1, 0},
        {123456789, 5, -777, 1001, 40},  {0, 0, 5, -3, 9},
    };
    for (const Row& r : rows) {
        TCoordinateDC dc;
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg({r.windowOrg, r.windowOrg});
        dc.SetViewportOrg({r.viewportOrg, r.viewportOrg});
        dc.SetWindowExt({r.windowExt, r.windowExt});
        dc.SetViewportExt({r.viewportExt, r.viewportExt});
        // The expected value uses 64-bit integer arithmetic, which truncates toward zero, then
        // clamps to int: for {-999, 0, 333, 1000, 7}, -999 × 333 = -332667, divided by 1000 gives
        // -332, plus 7 gives -325; for {2147483647, 0, 2147483647, 3, 0} the product, about
        // 4.6e18, still fits in 64 bits and the quotient clamps to the int maximum.
        const std::int64_t quotient =
            (static_cast<std::int64_t>(r.value) - r.windowOrg) * r.viewportExt / r.windowExt + r.viewportOrg;
        const int expected = static_cast<int>(std::clamp<std::int64_t>(quotient, std::numeric_limits<int>::min(),
                                                                      std::numeric_limits<int>::max()));
        // The point conversion and the one-value LogicalToDevice::x must both give that value.
        EXPECT_EQ(logicalToDevice(dc, TPoint(r.value, r.value)), TPoint(expected, expected)) << r.value;
        EXPECT_EQ(LogicalToDevice(dc).x(r.value), expected) << r.value;
    }
}

TEST(Coordinate, ClampsAndMapsNaNToZero)
{
    // toCoordinate truncates toward zero, maps NaN to 0 and clamps values beyond the int range,
    // infinities included.
    EXPECT_EQ(toCoordinate(12.9), 12);
    EXPECT_EQ(toCoordinate(-12.9), -12);
    EXPECT_EQ(toCoordinate(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(toCoordinate(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(toCoordinate(-std::numeric_limits<double>::infinity()), std::numeric_limits<int>::min());
}

} // namespace
