// What only pixels can show: opaque backgrounds, styled gaps, fills, arc
// direction, rotated text and restored state, on a QImage.

#include "chartelements/candlesticks.h"
#include "platform/ui/gdipainterdc.h"
#include "tests/chartelements/guiapplication.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);

class GdiPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        // Each test starts on a fresh 120 by 120 image filled red, so any pixel still red
        // afterwards is one the drawing left untouched; tests that need another background refill
        // it.
        image = QImage(120, 120, QImage::Format_RGB32);
        image.fill(kRed);
    }

    // The box of pixels that differ from `background`; empty when none.
    QRect inkBox(QRgb background) const
    {
        // A default QRect is null and uniting it with a 1 by 1 rect gives that rect, so the box
        // grows from the first differing pixel and stays empty when nothing was drawn.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    QImage image;
};

TEST_F(GdiPixels, LinesExcludeTheirEndPixelAndRectanglesTheirRightAndBottomEdges)
{
    {
        // Each test draws inside its own block so the DC is destroyed before any pixel is read.
        TPainterDC dc(image);
        dc.MoveTo(0, 0);
        dc.LineTo(10, 0);
        dc.SelectObject(TBrush(TColor(0, 0, 255)));
        dc.Rectangle(20, 20, 30, 26);
    }
    EXPECT_EQ(image.pixel(9, 0), kBlack);
    EXPECT_EQ(image.pixel(10, 0), kRed);
    // LineTo(10, 0) inks columns 0 to 9 only; uniting that span with the ink box must give columns
    // 0 to 29 and rows 0 to 25, so Rectangle(20, 20, 30, 26) stops one short of its right and
    // bottom coordinates.
    EXPECT_EQ(inkBox(kRed).united(QRect(0, 0, 10, 1)), QRect(0, 0, 30, 26));
    EXPECT_EQ(image.pixel(29, 25), kBlack); // the outline's last column and row
    EXPECT_EQ(image.pixel(30, 25), kRed);
    EXPECT_EQ(image.pixel(25, 23), kBlue);
}

TEST_F(GdiPixels, EllipsesAndPolygonsStayInsideTheirBox)
{
    {
        TPainterDC dc(image);
        dc.SelectObject(TBrush(TColor(0, 0, 255)));
        dc.Ellipse(46, 46, 54, 54);
        const TPoint diamond[] = {{80, 85}, {85, 80}, {80, 75}, {75, 80}};
        dc.Polygon(diamond, 4);
    }
    // The corners here are inclusive: the ellipse ends at 53 but the diamond's vertices at 85 are
    // inked, so polygons keep their far vertices while ellipses drop their right and bottom edge.
    EXPECT_EQ(inkBox(kRed), QRect(QPoint(46, 46), QPoint(85, 85)));
    EXPECT_EQ(image.pixel(50, 50), kBlue);
    EXPECT_EQ(image.pixel(54, 50), kRed);
    EXPECT_EQ(image.pixel(53, 50), kBlack);
    EXPECT_EQ(image.pixel(80, 80), kBlue);
}

TEST_F(GdiPixels, PenWidthIsInLogicalUnits)
{
    {
        TPainterDC dc(image);
        // Window 10 to viewport 20 doubles every coordinate: the lines land on device rows 20 and
        // 80, and a pen of width 2 becomes 4 pixels.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt({10, 10});
        dc.SetViewportExt({20, 20});
        dc.SelectObject(TPen(TColor(0, 0, 255), 2)); // 4 pixels
        dc.MoveTo(5, 10);
        dc.LineTo(50, 10);
        dc.SelectObject(TPen(TColor(0, 0, 255), 0)); // one pixel, whatever the mapping
        dc.MoveTo(5, 40);
        dc.LineTo(50, 40);
    }
    int thick = 0, thin = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Column 50 is device x 50, logical 25, inside both lines; row 60 splits the thick line at
        // row 20 from the thin one at row 80.
        thick += image.pixel(50, y) == kBlue && y < 60;
        thin += image.pixel(50, y) == kBlue && y >= 60;
    }
    EXPECT_EQ(thick, 4);
    EXPECT_EQ(thin, 1);
}

TEST_F(GdiPixels, DashGapsTakeTheBackgroundColourWhileOpaque)
{
    {
        TPainterDC dc(image);
        dc.SetBkColor(TColor(0, 255, 0));
        dc.SelectObject(TPen(TColor::Black, 1, PS_DASH));
        dc.MoveTo(0, 5);
        dc.LineTo(100, 5);
        dc.SetBkMode(TRANSPARENT);
        dc.MoveTo(0, 9);
        dc.LineTo(100, 9);
    }
    // The dash period starts at the line's first pixel: columns 0 to 17 in the pen colour, 18 to
    // 23 in the background colour, and the next dash at 24.
    EXPECT_EQ(image.pixel(0, 5), kBlack);
    EXPECT_EQ(image.pixel(17, 5), kBlack);
    EXPECT_EQ(image.pixel(18, 5), kGreen);
    EXPECT_EQ(image.pixel(23, 5), kGreen);
    EXPECT_EQ(image.pixel(24, 5), kBlack);
    EXPECT_EQ(image.pixel(20, 9), kRed); // transparent: the gap is left alone
    EXPECT_EQ(image.pixel(10, 9), kBlack);
}

TEST_F(GdiPixels, OpaqueTextErasesTheCellBeneath)
{
    TSize extent;
    {
        TPainterDC dc(image);
        dc.SetBkColor(TColor::White);
        // The default background mode is opaque, so the whole extent cell is painted white even
        // where no glyph lies, and the column just past it stays red.
        dc.TextOut(10, 10, "MMMM");
        extent = dc.GetTextExtent("MMMM");
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 60, "MMMM");
    }
    for (int y = 10; y < 10 + extent.cy; ++y)
        for (int x = 10; x < 10 + extent.cx; ++x)
            ASSERT_NE(image.pixel(x, y), kRed) << x << "," << y;
    EXPECT_EQ(image.pixel(10 + extent.cx, 10), kRed);
    int leftRed = 0;
    for (int y = 60; y < 60 + extent.cy; ++y)
        for (int x = 10; x < 10 + extent.cx; ++x)
            leftRed += image.pixel(x, y) == kRed;
    // With the same text drawn transparently, some red must survive between the glyphs.
    EXPECT_GT(leftRed, 0);
}

TEST_F(GdiPixels, RotatedTextReadsBottomToTop)
{
    image.fill(kWhite);
    {
        TPainterDC dc(image);
        LOGFONT lf;
        // Escapement and orientation are in tenths of a degree: 900 turns the text 90 degrees so
        // it runs upward from (60, 110).
        lf.lfEscapement = 900;
        lf.lfOrientation = 900;
        dc.SelectObject(TFont(lf));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_BASELINE);
        dc.TextOut(60, 110, "Wide text");
    }
    const QRect ink = inkBox(kWhite);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_LE(ink.bottom(), 110); // the text rises from its reference point
    EXPECT_LE(ink.right(), 62);   // and its glyphs stand left of the baseline
}

TEST_F(GdiPixels, TextOfBytesThatAreNotUtf8IsDrawnAndMeasuredAsTheCharactersTheyStandFor)
{
    // A symbol stored in an 8-bit encoding: the same letters as its UTF-8
    // spelling, not a replacement mark.
    const auto drawn = [](const std::string& text, TSize& extent) {
        QImage picture(120, 40, QImage::Format_RGB32);
        picture.fill(kWhite);
        TPainterDC dc(picture);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(5, 5, text);
        extent = dc.GetTextExtent(text);
        return picture;
    };
    TSize eightBitExtent;
    TSize utf8Extent;
    // The two strings differ only in their leading bytes, which are not valid UTF-8 in the first;
    // identical images and extents show both are read as the same characters.
    const QImage eightBit = drawn("\xC9LF", eightBitExtent);
    const QImage utf8 = drawn("\xC3\x89LF", utf8Extent);
    EXPECT_TRUE(eightBit == utf8);
    EXPECT_EQ(eightBitExtent, utf8Extent);
}

TEST_F(GdiPixels, ArcRunsCounterClockwise)
{
    image.fill(kWhite);
    {
        TPainterDC dc(image);
        // Starting on the left radial at (20, 50) and going counter-clockwise in a y-down image
        // passes through the bottom before reaching (80, 50), so no ink may rise more than two
        // rows above the centre row 50.
        dc.Arc(20, 20, 81, 81, 20, 50, 80, 50); // from the left end to the right end: the lower half
    }
    const QRect ink = inkBox(kWhite);
    EXPECT_GE(ink.top(), 48);
    EXPECT_GE(ink.bottom(), 78);
    EXPECT_LE(ink.left(), 21);
    EXPECT_GE(ink.right(), 79);
}

TEST_F(GdiPixels, RestoreDCRestoresThePen)
{
    {
        TPainterDC dc(image);
        dc.SelectObject(TPen(TColor(0, 0, 255)));
        dc.SaveDC();
        dc.SelectObject(TPen(TColor(0, 255, 0)));
        // Without the restore, this 1 by 1 clip and the green pen would hide the line;
        // RestoreDC(-1) undoes both back to the last save.
        dc.IntersectClipRect(TRect(0, 0, 1, 1));
        dc.RestoreDC(-1);
        dc.MoveTo(0, 50);
        dc.LineTo(50, 50);
    }
    EXPECT_EQ(image.pixel(30, 50), kBlue);
}

TEST_F(GdiPixels, RisingCandleHollowFallingCandleFilled)
{
    image = QImage(1000, 120, QImage::Format_RGB32);
    image.fill(kWhite);
    const TPen pen(TColor(0, 0, 255));
    // Bars at x 300 and 800, bodies 10 pixels wide (the cap: a hundredth of the pane).
    candlesticks candles(nullptr, {300, 800}, 0, 1, "p", pen, 300, {100, 100}, {10, 10}, {30, 80}, {80, 30});
    {
        TPainterDC dc(image);
        // Logical y grows upward: the window extent is negative on y.
        dc.SetMapMode(MM_ANISOTROPIC);
        // With window origin y 120 and extent -120, logical y maps to device 120 - y: the high of
        // 100 lands on row 20, the low of 10 on row 110, and the bodies 30 to 80 on rows 40 to 90.
        dc.SetWindowExt({1000, -120});
        dc.SetWindowOrg({0, 120});
        dc.SetViewportExt({1000, 120});
        dc.SetBkColor(TColor::White);
        candles.layout(dc);
        // The mapping is reset before drawing, yet the pixels below sit where the mapped layout
        // put them, so layout keeps device positions.
        dc.SetMapMode(MM_TEXT);
        dc.SetWindowOrg({0, 0});
        candles.draw(dc, 0);
    }
    EXPECT_EQ(image.pixel(300, 65), kWhite); // inside the rising body
    // A body 10 wide centred on x 300 spans columns 295 to 304, so column 295 is its left outline.
    EXPECT_EQ(image.pixel(295, 65), kBlue);  // its outline
    EXPECT_EQ(image.pixel(800, 65), kBlue);  // inside the falling body
    EXPECT_EQ(image.pixel(300, 30), kBlue);  // the upper wick
    EXPECT_EQ(image.pixel(300, 19), kWhite); // above the high
}

TEST(GdiPrinter, DefaultFontSizeFollowsThePrinterResolution)
{
    ensureGuiApplication();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    TPainterDC dc(printer);
    EXPECT_EQ(dc.pixelsPerInch(), printer.logicalDpiY());
    // The default 12-point font is converted at the printer's resolution with integer arithmetic,
    // for example 12 * 1200 / 72 = 200 pixels.
    EXPECT_EQ(dc.deviceFont().pixelHeight, 12 * printer.logicalDpiY() / 72);
    // Drawing a line checks that the DC can also paint on the printer.
    dc.MoveTo(0, 0);
    dc.LineTo(100, 100);
}

} // namespace
