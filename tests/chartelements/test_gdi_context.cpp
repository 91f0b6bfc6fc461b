// The device context's state and arithmetic, through the recording context.

#include "platform/base/gdicoorddc.h"
#include "platform/base/gdiraster.h"
#include "platform/base/gdirecorddc.h"
#include "tests/chartelements/printgeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The mode is set before the extents because MM_TEXT refuses SetWindowExt, as the first mapping
// test checks, so extents set in text mode would be dropped; the origins default to zero.
void mapAnisotropic(TDC& dc, TSize window, TSize viewport, TPoint windowOrg = {}, TPoint viewportOrg = {})
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(window);
    dc.SetViewportExt(viewport);
    dc.SetWindowOrg(windowOrg);
    dc.SetViewportOrg(viewportOrg);
}

TEST(GdiMapping, TextModeIsOneToOneAndRefusesExtents)
{
    TCoordinateDC dc;
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_FALSE(dc.SetWindowExt({10, 10}));
    // In MM_TEXT only the origins move points: (3, 4) plus the viewport origin (5, 7) gives (8,
    // 11).
    dc.SetViewportOrg({5, 7});
    TPoint p(3, 4);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, TPoint(8, 11));
}

TEST(GdiMapping, ZeroExtentIsRefused)
{
    TCoordinateDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_TRUE(dc.SetWindowExt({1000, 2000}));
    // A refused extent leaves the one set before it, which the last check reads back.
    EXPECT_FALSE(dc.SetWindowExt({0, 5}));
    EXPECT_FALSE(dc.SetViewportExt({5, 0}));
    EXPECT_EQ(dc.GetWindowExt(), TSize(1000, 2000));
}

// One mapping set-up, with a logical point and the device point LPtoDP must give for it.
struct MappingCase {
    const char* name;
    TSize window, viewport;
    TPoint windowOrg, viewportOrg;
    TPoint logical, device;
};

TEST(GdiMapping, AnisotropicConvertsBothWays)
{
    // Each case follows (logical - windowOrg) * viewportExt / windowExt + viewportOrg, rounded:
    // 999 * 333 / 1000 = 332.67 gives 333; with y extent -8000 and window origin 8000, y 0 gives
    // (0 - 8000) * 400 / -8000 + 20 = 420; 30000 * 100000 overflows int and lands on INT32_MAX and
    // INT32_MIN.
    const MappingCase cases[] = {
        {"scale down", {1000, 1000}, {333, 333}, {}, {}, {999, 0}, {333, 0}},
        {"negative y extent flips", {7000, -8000}, {500, 400}, {0, 8000}, {40, 20}, {0, 0}, {40, 420}},
        {"pane top", {7000, -8000}, {500, 400}, {0, 8000}, {40, 20}, {7000, 8000}, {540, 20}},
        {"halves round away from zero", {2, 2}, {1, 1}, {}, {}, {-1, 1}, {-1, 1}},
        {"64-bit products", {1, 1}, {100000, 100000}, {}, {}, {30000, -30000}, {2147483647, -2147483647 - 1}},
    };
    for (const MappingCase& c : cases) {
        TCoordinateDC dc;
        mapAnisotropic(dc, c.window, c.viewport, c.windowOrg, c.viewportOrg);
        TPoint p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p, c.device) << c.name;
    }
    TCoordinateDC dc;
    mapAnisotropic(dc, {7000, -8000}, {500, 400}, {0, 8000}, {40, 20});
    // The inverse mapping: (290 - 40) * 7000 / 500 = 3500 and (220 - 20) * -8000 / 400 + 8000 =
    // 4000.
    TPoint back(290, 220);
    dc.DPtoLP(&back);
    EXPECT_EQ(back, TPoint(3500, 4000));
}

TEST(GdiMapping, EqualExtentsMapAsTheScaledArithmeticDoes)
{
    // A window painted at its set-up size maps without dividing: the same
    // points as a * b / c, clamped to int, would give.
    const int values[] = {0, 7, -7, 123456789, INT32_MAX, INT32_MIN};
    // Negative extents are included: an extent over itself still scales by one.
    for (const TSize extent : {TSize(640, 480), TSize(-300, -2), TSize(1, 1)}) {
        GdiMapping mapping;
        mapping.setMode(MM_ANISOTROPIC);
        mapping.setWindowExt(extent);
        mapping.setViewportExt(extent);
        mapping.setWindowOrg({-5, 9});
        for (int v : values) {
            const TPoint device = mapping.toDevice({v, v});
            // The 64-bit sums keep INT32_MAX + 5 and INT32_MIN - 9 from overflowing before
            // gdiMulDiv, so the mapping must match gdiMulDiv even for points the origin pushes out
            // of int range.
            EXPECT_EQ(device.x, gdiMulDiv(std::int64_t(v) + 5, extent.cx, extent.cx)) << v;
            EXPECT_EQ(device.y, gdiMulDiv(std::int64_t(v) - 9, extent.cy, extent.cy)) << v;
        }
    }
}

TEST(GdiMapping, IsotropicKeepsEqualUnits)
{
    // A window twice as wide as high on a portrait page fills the page width.
    TCoordinateDC dc;
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetViewportExt({4800, 6600});
    // Setting the window extent after the viewport makes isotropic mode shrink the viewport: the
    // window is 2:1, so the y extent becomes 4800 * 400 / 800 = 2400 and the window corner lands
    // on the viewport corner.
    dc.SetWindowExt({800, 400});
    EXPECT_EQ(dc.GetViewportExt(), TSize(4800, 2400));
    TPoint corner(800, 400);
    dc.LPtoDP(&corner);
    EXPECT_EQ(corner, TPoint(4800, 2400));
}

TEST(GdiState, RestoreDCPutsEverythingBack)
{
    TRecordingDC dc;
    dc.MoveTo(3, 4);
    // SaveDC returns the new depth, 1 on a context never saved; the position (3, 4) is saved with
    // the rest.
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(TPen(TColor(255, 0, 0), 3, PS_DASH));
    dc.SelectObject(TBrush::Null());
    LOGFONT lf;
    lf.lfHeight = -20;
    dc.SelectObject(TFont(lf));
    dc.SetTextColor(TColor::White);
    dc.SetBkColor(TColor(1, 2, 3));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
    mapAnisotropic(dc, {10, 10}, {20, 20}, {1, 1}, {2, 2});
    dc.IntersectClipRect(TRect(0, 0, 5, 5));
    dc.MoveTo(9, 9);
    dc.SaveDC();
    dc.SetBkMode(OPAQUE);
    EXPECT_TRUE(dc.RestoreDC(level)); // both levels go
    // Both levels went, so nothing is left for a relative restore and it fails.
    EXPECT_FALSE(dc.RestoreDC(-1));

    const GdiState fresh;
    const GdiState& now = dc.state();
    EXPECT_EQ(now.pen, fresh.pen);
    EXPECT_EQ(now.brush, fresh.brush);
    EXPECT_EQ(now.font, fresh.font);
    EXPECT_EQ(now.textColor, fresh.textColor);
    EXPECT_EQ(now.bkColor, fresh.bkColor);
    EXPECT_EQ(now.bkMode, OPAQUE);
    EXPECT_EQ(now.textAlign, fresh.textAlign);
    EXPECT_EQ(now.mapping, fresh.mapping);
    EXPECT_FALSE(now.clipped);
    EXPECT_EQ(dc.GetCurrentPosition(), TPoint(3, 4));
}

TEST(GdiState, RecordsLogicalAndDeviceArgumentsWithSelectedObjects)
{
    TRecordingDC dc;
    // With this mapping (0, 100) goes to (0 * 50 / 100 + 10, (100 - 100) * 50 / -100 + 10) = (10,
    // 10) and (100, 0) to (60, 60).
    mapAnisotropic(dc, {100, -100}, {50, 50}, {0, 100}, {10, 10});
    const TPen pen(TColor(0, 0, 255), 0, PS_DOT);
    dc.SelectObject(pen);
    dc.MoveTo(0, 100);
    dc.LineTo(100, 0);
    // MoveTo makes no record; the LineTo record keeps the logical points, the mapped ones and the
    // pen selected at the time.
    ASSERT_EQ(dc.records().size(), 1u);
    const GdiRecord& r = dc.records()[0];
    EXPECT_EQ(r.shape.kind, GdiShape::Line);
    EXPECT_EQ(r.shape.logical, (std::vector<TPoint>{{0, 100}, {100, 0}}));
    EXPECT_EQ(r.shape.device, (std::vector<TPoint>{{10, 10}, {60, 60}}));
    EXPECT_EQ(r.state.pen, pen);
    EXPECT_EQ(dc.GetCurrentPosition(), TPoint(100, 0));
}

TEST(GdiState, PenPatternRunsOnAlongLineToUntilMoveTo)
{
    // Two pixels per unit: the pattern advances by the device pixels laid.
    TRecordingDC dc;
    mapAnisotropic(dc, {1, 1}, {2, 2});
    dc.SelectObject(TPen(TColor::Black, 0, PS_DASH));
    dc.MoveTo(0, 0);
    dc.LineTo(5, 0); // 10 pixels
    dc.LineTo(5, 3); // 6
    dc.LineTo(0, 0); // 10: the longer axis counts
    dc.LineTo(7, 0); // starts at 26, past one period of 24
    dc.MoveTo(1, 1);
    dc.LineTo(2, 2);
    dc.Ellipse(0, 0, 4, 4); // a shape of its own: its outline starts its own pattern
    dc.LineTo(3, 3);
    std::vector<int> starts;
    for (const GdiRecord& r : dc.records())
        starts.push_back(r.shape.styleStart);
    // Each start is the previous start plus the previous line's device pixels, modulo 24: 0, 10,
    // 16, then 26 becomes 2; MoveTo resets to 0, the ellipse starts at 0, and the LineTo after it
    // goes on at 2 from the two-pixel line before, so the ellipse neither resets nor advances the
    // line's pattern.
    EXPECT_EQ(starts, (std::vector<int>{0, 10, 16, 2, 0, 0, 2}));
}

TEST(GdiText, ExtentFollowsMappingAndDefaultHeight)
{
    TCoordinateDC dc; // headless measure: character height c, c / 2 per character
    EXPECT_EQ(dc.GetTextExtent("0000"), TSize(32, 20)); // height 0: 12 points at 96 dpi = 16 pixels
    mapAnisotropic(dc, {100, 1000}, {50, 400}); // y: 2.5 logical units per pixel
    LOGFONT lf;
    lf.lfHeight = -100; // 40 pixels
    dc.SelectObject(TFont(lf));
    // Two logical x units make a pixel, so the 20-pixel width of a 40-pixel character reads as 40;
    // in both checks the height is 5/4 of the character height: 16 gives 20, 40 gives 50 pixels,
    // 125 logical.
    EXPECT_EQ(dc.GetTextExtent("0"), TSize(40, 125));
}

TEST(GdiText, FontWidthSetsTheAverageCharacterWidth)
{
    struct Case {
        const char* name;
        std::int32_t width;
        int unitsPerPixel;
        int devicePixels;
        int extent; // of "0000", logical
    } cases[] = {
        {"the face's own", 0, 1, 0, 32},
        {"wide", 12, 1, 12, 48},
        {"narrow", 3, 1, 3, 12},
        {"the sign is ignored", -12, 1, 12, 48},
        {"logical units", 20, 2, 10, 80},
        {"never below a pixel", 1, 4, 1, 16},
    };
    for (const Case& c : cases) {
        TCoordinateDC dc;
        // The window x extent sets logical units per pixel with y one to one, so lfWidth is
        // converted: 20 units at 2 a pixel is 10 pixels and "0000" spans 4 * 10 * 2 = 80; 1 unit
        // at 4 a pixel rounds up to one pixel, giving 16; width 0 takes half the 16-pixel height,
        // 32.
        mapAnisotropic(dc, {c.unitsPerPixel, 1}, {1, 1});
        LOGFONT lf;
        lf.lfHeight = -16;
        lf.lfWidth = c.width;
        dc.SelectObject(TFont(lf));
        EXPECT_EQ(dc.deviceFont().pixelWidth, c.devicePixels) << c.name;
        EXPECT_EQ(dc.GetTextExtent("0000").cx, c.extent) << c.name;
    }
    // The most negative stored dimension has no positive counterpart.
    TCoordinateDC dc;
    LOGFONT extreme;
    extreme.lfHeight = INT32_MIN;
    extreme.lfWidth = INT32_MIN;
    dc.SelectObject(TFont(extreme));
    // Width and height both come out at the largest int.
    EXPECT_EQ(dc.deviceFont().pixelWidth, INT32_MAX);
    EXPECT_EQ(dc.deviceFont().pixelHeight, INT32_MAX);
}

TEST(GdiFont, RecordIsKeptVerbatim)
{
    LOGFONT lf;
    lf.lfHeight = 0;
    lf.lfEscapement = 900;
    lf.lfOrientation = 900;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;
    lf.lfQuality = 0;
    lf.lfPitchAndFamily = 32;
    lf.lfFaceName = "Times New Roman";
    const TFontPtr font = makeFont(lf);
    LOGFONT back;
    font->GetObject(back);
    // Every field, escapement, orientation and face name included, must come back equal through
    // makeFont and GetObject.
    EXPECT_EQ(back, lf);
}

TEST(GdiRaster, LinePixelsExcludeTheEndInEveryOctant)
{
    struct Case {
        TPoint to;
        std::vector<TPoint> pixels;
    } cases[] = {
        {{3, 1}, {{0, 0}, {1, 0}, {2, 1}}},
        {{1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
        {{-3, -1}, {{0, 0}, {-1, 0}, {-2, -1}}},
        {{-1, 3}, {{0, 0}, {0, 1}, {-1, 2}}},
        {{0, 0}, {}},
    };
    for (const Case& c : cases) {
        // A run steps along the longer axis and stops before the end point: (0, 0) to (3, 1) lays
        // three pixels, taking its y step at x = 2; a zero-length line lays none; with nothing
        // clipped, first is 0.
        const GdiLineRun run = gdiLinePixels({0, 0}, c.to, TRect(-10, -10, 10, 10));
        EXPECT_EQ(run.pixels, c.pixels);
        EXPECT_EQ(run.first, 0);
    }
}

TEST(GdiRaster, OnlyTheVisiblePixelsOfALineAreLaid)
{
    const TPoint from(-7, 30), to(93, -3);
    const std::vector<TPoint> whole = gdiLinePixels(from, to, TRect(-100, -100, 100, 100)).pixels;
    // From (-7, 30) to (93, -3) x is the longer axis with 100 steps, so the whole line is 100
    // pixels, the end excluded.
    ASSERT_EQ(whole.size(), 100u);
    const TRect visible(10, 0, 50, 25);
    const GdiLineRun run = gdiLinePixels(from, to, visible);
    ASSERT_FALSE(run.pixels.empty());
    // The same pixels as the whole line's, numbered as along it.
    for (size_t j = 0; j < run.pixels.size(); ++j)
        EXPECT_EQ(run.pixels[j], whole[static_cast<size_t>(run.first) + j]) << j;
    size_t inside = 0;
    for (const TPoint& p : whole)
        inside += p.x >= visible.left && p.x < visible.right && p.y >= visible.top && p.y < visible.bottom;
    EXPECT_EQ(run.pixels.size(), inside);

    // A line across the whole coordinate range costs what its visible part does.
    const GdiLineRun far = gdiLinePixels({INT32_MIN, INT32_MIN / 2}, {INT32_MAX, INT32_MAX / 2}, TRect(0, 0, 100, 100));
    ASSERT_EQ(far.pixels.size(), 100u);
    EXPECT_EQ(far.pixels.front(), TPoint(0, 0));
    // x climbs from INT32_MIN to 0 in 2^31 steps, so the first visible pixel (0, 0) has index
    // 2147483648, beyond int; only the 100 visible pixels are produced.
    EXPECT_EQ(far.first, 2147483648LL);
    // A line ending before the visible rectangle begins lays nothing.
    EXPECT_TRUE(gdiLinePixels({0, 0}, {50, 50}, TRect(60, 0, 100, 100)).pixels.empty());
}

TEST(GdiRaster, StylePatternsStartWithADash)
{
    const std::vector<int>& dashDot = gdiStylePattern(PS_DASHDOT);
    // The checks sit on both sides of the on and off boundaries: 8 on and 9 off, 15 on and 18 off.
    EXPECT_TRUE(gdiStyleOn(dashDot, 0));
    EXPECT_TRUE(gdiStyleOn(dashDot, 8));
    EXPECT_FALSE(gdiStyleOn(dashDot, 9));
    EXPECT_TRUE(gdiStyleOn(dashDot, 15));
    EXPECT_FALSE(gdiStyleOn(dashDot, 18));
    EXPECT_TRUE(gdiStyleOn(dashDot, 24)); // the next period
    EXPECT_TRUE(gdiStyleOn(gdiStylePattern(PS_SOLID), 1000));
}

TEST(GdiRaster, EveryPatternRepeatsWithinTheCommonPeriod)
{
    for (UINT style : {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT}) {
        int period = 0;
        for (int run : gdiStylePattern(style))
            period += run;
        // With kGdiStylePeriod a multiple of every period, a position reduced modulo it keeps its
        // on or off state in each style, so one counter serves them all.
        EXPECT_EQ(kGdiStylePeriod % period, 0) << style;
    }
}

TEST(GdiRaster, EllipseOutlineTouchesEveryEdgeOfItsBox)
{
    const TRect box(46, 40, 54, 61);
    const std::vector<TPoint> outline = gdiEllipseVertices(box);
    ASSERT_GT(outline.size(), 8u);
    // The outline is closed: the vertex list ends where it starts.
    EXPECT_EQ(outline.front(), outline.back());
    // ink grows to the bounding box of the vertices, its right and bottom inclusive.
    TRect ink(outline.front().x, outline.front().y, outline.front().x, outline.front().y);
    for (const TPoint& p : outline)
        ink = TRect(std::min(ink.left, p.x), std::min(ink.top, p.y), std::max(ink.right, p.x), std::max(ink.bottom, p.y));
    EXPECT_EQ(ink, TRect(46, 40, 53, 60)); // right and bottom excluded
    // Neighbouring pixels: the outline is its own pixels, none skipped.
    for (size_t i = 1; i < outline.size(); ++i)
        ASSERT_LE(std::max(std::abs(outline[i].x - outline[i - 1].x), std::abs(outline[i].y - outline[i - 1].y)), 1);
}

TEST(GdiRaster, ArcRunsCounterClockwiseBetweenTheRays)
{
    struct Case {
        const char* name;
        TRect box;
        TPoint start, end, first, last;
        bool below, above; // of the centre row
    } cases[] = {
        {"lower half", {20, 20, 81, 81}, {20, 50}, {80, 50}, {20, 50}, {80, 50}, true, false},
        {"upper half", {20, 20, 81, 81}, {80, 50}, {20, 50}, {80, 50}, {20, 50}, false, true},
        {"whole ellipse", {20, 20, 81, 81}, {80, 50}, {90, 50}, {80, 50}, {80, 50}, true, true},
        // On a flat ellipse a diagonal ray meets it where x and y are equally
        // far from the centre (145, 5), not at the eccentric angle of 45
        // degrees (171, 15).
        {"rays, not angles", {0, 0, 201, 101}, {200, -50}, {0, 150}, {145, 5}, {55, 95}, true, true},
    };
    for (const Case& c : cases) {
        // The arc runs counterclockwise on screen from where the start ray meets the ellipse to
        // where the end ray does; two rays in one direction, as in the whole-ellipse case, give a
        // full turn back to the start.
        const std::vector<TPoint> arc = gdiArcVertices(c.box, c.start, c.end);
        ASSERT_FALSE(arc.empty()) << c.name;
        EXPECT_EQ(arc.front(), c.first) << c.name;
        EXPECT_EQ(arc.back(), c.last) << c.name;
        // Rows run from top to bottom - 1, so the 20..81 box has centre row (20 + 81 - 1) / 2 =
        // 50, the row the half arcs begin and end on.
        const int centreY = (c.box.top + c.box.bottom - 1) / 2;
        bool below = false, above = false;
        for (const TPoint& p : arc) {
            below |= p.y > centreY;
            above |= p.y < centreY;
        }
        EXPECT_EQ(below, c.below) << c.name;
        EXPECT_EQ(above, c.above) << c.name;
    }
}

} // namespace
