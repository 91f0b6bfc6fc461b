// Styled pens along polylines drawn one segment at a time and round arcs and
// ellipses, and font widths, counted in pixels on a QImage. Each case is also
// saved as a PNG to be looked at.

#include "chartelements/fibonacci.h"
#include "chartelements/indicator.h"
#include "platform/base/gdicoorddc.h"
#include "platform/ui/gdipainterdc.h"
#include "tests/chartelements/guiapplication.h"
#include "tests/chartelements/pixelimage.h"
#include "tests/chartelements/test_annotationseries.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace pixeltest;

class PenStyles : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }
};

// 101 bars 4 pixels apart: a line of 400 pixels drawn as 100 LineTo calls,
// as an indicator, a band or a closing line is drawn.
indicator perBarLine(UINT style, const std::vector<int>& values)
{
    std::vector<int> x;
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        x.push_back(10 + 4 * i);
    return indicator(nullptr, x, 0, static_cast<int>(values.size()) - 1, "line", nullptr, false, true,
                     TPen(TColor(0, 0, 255), 1, style), values, 1, false);
}

TEST_F(PenStyles, ALineDrawnOneSegmentPerBarKeepsItsPattern)
{
    // 400 pixels are 16 whole periods of 24 and the first 16 pixels of the next.
    struct Case {
        const char* name;
        UINT style;
        int drawn, gaps;
    } cases[] = {
        {"dash", PS_DASH, 16 * 18 + 16, 16 * 6},                   // 18 on, 6 off
        {"dot", PS_DOT, 16 * 12 + 9, 16 * 12 + 7},                 // 3 on, 3 off
        {"dash dot", PS_DASHDOT, 16 * 12 + 10, 16 * 12 + 6},       // 9, 6, 3, 6
        {"dash dot dot", PS_DASHDOTDOT, 16 * 15 + 12, 16 * 9 + 4}, // 9, 3, 3, 3, 3, 3
        {"solid", PS_SOLID, 400, 0},
    };
    QImage image = blankImage(420, static_cast<int>(20 * std::size(cases)) + 60);
    TPainterDC dc(image);
    dc.SetBkColor(TColor(0, 255, 0));
    int row = 10;
    for (const Case& c : cases) {
        indicator line = perBarLine(c.style, std::vector<int>(101, row));
        TCoordinateDC layoutDC;
        line.layout(layoutDC);
        line.draw(dc, 0);
        const QRect drawnRow(0, row, image.width(), 1);
        EXPECT_EQ(countPixels(image, kBlue, drawnRow), c.drawn) << c.name;
        EXPECT_EQ(countPixels(image, kGreen, drawnRow), c.gaps) << c.name;
        row += 20;
    }
    // A zig-zag of the same bars shows its dashes too, on every slope.
    std::vector<int> zigzag;
    for (int i = 0; i <= 100; ++i)
        zigzag.push_back(row + 20 + ((i / 3) % 2 == 0 ? 3 * (i % 3) : 6 - 3 * (i % 3)));
    indicator line = perBarLine(PS_DASH, zigzag);
    TCoordinateDC layoutDC;
    line.layout(layoutDC);
    line.draw(dc, 0);
    const QRect zigzagRows(0, row + 15, image.width(), 20);
    const int drawn = countPixels(image, kBlue, zigzagRows), gaps = countPixels(image, kGreen, zigzagRows);
    EXPECT_GT(gaps, 0);
    EXPECT_GT(drawn, 2 * gaps);
    saveRendering(image, "pen_styles_per_bar");
}

// Fibonacci arcs of the swing bars in one pen style and background mode: the
// trough-peak line and lower half circles round (200, 100) with radii 85, 111
// and 137, on a green background colour.
QImage fibonacciArcs(UINT style, int bkMode)
{
    annotationtest::PricePane pane(annotationtest::swingBars());
    TPen pen(TColor(255, 0, 255), 1, style);
    std::unique_ptr<annotation> arcs = fibonacciArc(pane.series.get(), &pane.dc, nullptr, &pen).clone();
    arcs->addBar(2);
    arcs->addBar(4);
    arcs->compute();
    QImage image = blankImage(400, 300);
    TPainterDC dc(image);
    dc.SetBkColor(TColor(0, 255, 0));
    dc.SetBkMode(bkMode);
    arcs->draw(dc);
    return image;
}

TEST_F(PenStyles, DashedFibonacciArcsShowTheirGaps)
{
    // Right of x 205 only the arcs are drawn.
    const QRect rightHalves(205, 95, 140, 150);
    const QImage solid = fibonacciArcs(PS_SOLID, OPAQUE);
    const QImage opaque = fibonacciArcs(PS_DASH, OPAQUE);
    const QImage transparent = fibonacciArcs(PS_DASH, TRANSPARENT);
    const int arcPixels = countPixels(solid, kMagenta, rightHalves);
    EXPECT_GT(arcPixels, 450); // three quarter circles of these radii
    EXPECT_EQ(countPixels(solid, kGreen, rightHalves), 0);

    // The dashed arcs lay the same pixels, six of every 24 in the background colour.
    const int dashes = countPixels(opaque, kMagenta, rightHalves), gaps = countPixels(opaque, kGreen, rightHalves);
    EXPECT_EQ(dashes + gaps, arcPixels);
    EXPECT_NEAR(static_cast<double>(gaps) / arcPixels, 0.25, 0.03);

    // Transparent: the same dashes, and the gaps left as they were.
    EXPECT_EQ(countPixels(transparent, kMagenta, rightHalves), dashes);
    EXPECT_EQ(countPixels(transparent, kGreen, rightHalves), 0);

    saveRendering(opaque, "fibonacci_arcs_dashed_opaque");
    saveRendering(transparent, "fibonacci_arcs_dashed_transparent");
}

TEST_F(PenStyles, DottedEllipseOutlineAroundItsFill)
{
    QImage image = blankImage(120, 120);
    {
        TPainterDC dc(image);
        dc.SetBkColor(TColor(0, 255, 0));
        dc.SelectObject(TPen(TColor(0, 0, 255), 1, PS_DOT));
        dc.SelectObject(TBrush(TColor(255, 0, 255)));
        dc.Ellipse(10, 20, 111, 101);
    }
    const int dots = countPixels(image, kBlue, image.rect()), gaps = countPixels(image, kGreen, image.rect());
    EXPECT_NEAR(dots, gaps, 6); // 3 on, 3 off all round
    EXPECT_GT(dots, 100);
    EXPECT_EQ(image.pixel(60, 60), kMagenta);
    EXPECT_EQ(image.pixel(9, 60), kWhite);
    // The fill meets the outline: no row has a hole between its outermost pixels.
    for (int y = 20; y < 101; ++y) {
        int left = image.width(), right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        ASSERT_LE(left, right) << y;
        EXPECT_EQ(countPixels(image, kWhite, QRect(left, y, right - left + 1, 1)), 0) << y;
    }
    saveRendering(image, "dotted_ellipse");
}

TEST_F(PenStyles, ShapesReachingFarBeyondTheImageDrawWhatShows)
{
    QImage image = blankImage(120, 120);
    {
        TPainterDC dc(image);
        dc.SetBkColor(TColor(0, 255, 0));
        dc.SelectObject(TPen(TColor(0, 0, 255), 1, PS_DASH));
        dc.MoveTo(-2000000000, 10);
        dc.LineTo(2000000000, 10);
        // A circle a hundred million pixels wide whose top runs through the image.
        dc.Ellipse(60 - 100000000, 60, 60 + 100000000, 60 + 200000000);
    }
    // The line's pattern is counted from its far start: 2000000000 pixels
    // before x 0 put x 0 at position 8 of its period of 24, in a dash.
    EXPECT_EQ(countPixels(image, kBlue, QRect(0, 10, 10, 1)), 10);
    EXPECT_EQ(countPixels(image, kGreen, QRect(10, 10, 6, 1)), 6);
    EXPECT_EQ(countPixels(image, kBlue, QRect(0, 10, 120, 1)) + countPixels(image, kGreen, QRect(0, 10, 120, 1)), 120);
    const QRect top(0, 58, 120, 5);
    EXPECT_EQ(countPixels(image, kBlue, top) + countPixels(image, kGreen, top), 120);
    saveRendering(image, "far_shapes");
}

TEST_F(PenStyles, AScaledPainterShowsAllItsDeviceCovers)
{
    // A print preview hands over a painter that shrinks: 240 units fill 120 pixels.
    QImage image = blankImage(120, 120);
    {
        QPainter painter(&image);
        painter.scale(0.5, 0.5);
        TPainterDC dc(painter);
        dc.SelectObject(TPen(TColor(0, 0, 255)));
        dc.MoveTo(0, 20);
        dc.LineTo(240, 20);
    }
    int right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != kWhite)
                right = x;
    EXPECT_GE(right, 118);
}

TEST_F(PenStyles, AnEllipseTooSmallForAnInsideCoversItsBox)
{
    QImage image = blankImage(20, 20);
    {
        TPainterDC dc(image);
        dc.SelectObject(TPen(TColor(0, 0, 255)));
        dc.Ellipse(4, 4, 6, 6); // the circle marker of size 1
        dc.Ellipse(10, 4, 16, 5);
    }
    EXPECT_EQ(countPixels(image, kBlue, QRect(4, 4, 2, 2)), 4);
    EXPECT_EQ(countPixels(image, kBlue, QRect(10, 4, 6, 1)), 6);
    EXPECT_EQ(countPixels(image, kBlue, image.rect()), 10);
}

TEST_F(PenStyles, FontWidthMakesTextWiderOrNarrower)
{
    struct Case {
        const char* name;
        std::int32_t width;
    } cases[] = {{"narrow", 5}, {"face's own", 0}, {"wide", 16}};
    QImage image = blankImage(520, 150);
    std::vector<int> extents, inks;
    {
        TPainterDC dc(image);
        dc.SetBkMode(TRANSPARENT);
        int y = 40;
        for (const Case& c : cases) {
            LOGFONT lf;
            lf.lfHeight = -24;
            lf.lfWidth = c.width;
            lf.lfFaceName = "DejaVu Sans";
            dc.SelectObject(TFont(lf));
            dc.SetTextAlign(TA_BASELINE);
            dc.TextOut(10, y, "Kestrova 1234");
            extents.push_back(dc.GetTextExtent("Kestrova 1234").cx);
            y += 45;
        }
    }
    for (int row = 0; row < 3; ++row) {
        int right = 0;
        for (int y = 15 + 45 * row; y < 50 + 45 * row; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kWhite)
                    right = std::max(right, x);
        inks.push_back(right - 10);
    }
    EXPECT_LT(extents[0], extents[1]);
    EXPECT_LT(extents[1], extents[2]);
    // Thirteen characters of the average width asked for, within a few pixels a character.
    EXPECT_NEAR(extents[0], 13 * 5, 13 * 2);
    EXPECT_NEAR(extents[2], 13 * 16, 13 * 3);
    EXPECT_LT(inks[0], inks[1]);
    EXPECT_LT(inks[1], inks[2]);
    EXPECT_NEAR(inks[2], extents[2], 16);
    saveRendering(image, "font_widths");
}

} // namespace
