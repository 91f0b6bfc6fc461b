// Printing a chart: Print, Escape and command 101 open the print dialog; the
// page shows the whole chart in the print styles, mapped from its set-up size
// after a resize, as an image and as a PDF file; the screen keeps its styles
// while the dialog is open and gets them back afterwards.

#include "chartelements/axis.h"
#include "chartelements/lineannotations.h"
#include "platform/ui/printtesthooks.h"
#include "tests/chartelements/printgeometry.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/paintchecks.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

using namespace charttest;
using kestrova::test::readBytes;
using kestrova::test::TempDir;

namespace {

const TColor kMagenta(255, 0, 255);
const QRgb kBlackPixel = qRgb(0, 0, 0);

bool drewText(const std::vector<GdiRecord>& records, const std::string& text)
{
    for (const GdiRecord& r : records)
        if (r.shape.kind == GdiShape::Text && r.shape.text.find(text) != std::string::npos)
            return true;
    return false;
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        candleSticks display;
        plotPrices(*chart, display, data, 40, 119, BandKind::Bollinger, 2, 2.0, true);
        plotRsi(*chart, data); // adds the reference lines at 30 and 70
        // A line the user drew across the price pane.
        auto drawn = std::make_unique<line>(TPoint(0, 0), TPoint(chart->seriesX->back(), chart->priceAxis->span()),
                                            nullptr);
        drawn->toDevice(chart->pricePaneDC);
        chart->userAnnotations.push_back(std::move(drawn));
        chart->ShowWindow(SW_SHOW);
    }

    // The chart as the next screen paint or a printed page draws it.
    std::vector<GdiRecord> screenPaint()
    {
        TRecordingDC dc;
        chart->paintPlot(dc);
        return dc.records();
    }
    std::vector<GdiRecord> printedPaint()
    {
        TRecordingDC dc;
        chart->paintPrinted(dc);
        return dc.records();
    }

    void resizeBy(double factor)
    {
        QWidget* widget = chart->GetHandle();
        widget->resize(int(widget->width() * factor), int(widget->height() * factor));
    }

    // Where a point of the chart's set-up units lands on a page of width pageWidth.
    TPoint onPage(const TPoint& p, int pageWidth) const
    {
        const TSize size = chart->setupSize();
        return {p.x * pageWidth / size.cx, p.y * pageWidth / size.cx};
    }

    kestrova::test::UiHarness harness;
    platform::PrintTestHooks printHooks;
    TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
    PlotData data = weekdayData(120, 51);
};

} // namespace

TEST_F(Printing, PrintButtonEscapeAndCommand101OpenThePrintDialogAndKeepTheChart)
{
    for (int i = 0; i < 3; ++i)
        printHooks.cancelPrintDialog();
    EXPECT_TRUE(kestrova::test::click(*chart, IDCANCEL));
    kestrova::test::pressKey(*chart, VK_ESCAPE);
    chart->dispatchCommand(TNotification{chartPrintCommand, 0, nullptr});
    ASSERT_EQ(printHooks.printDialogsShown().size(), 3u);
    for (const platform::PrintDialogInfo& offered : printHooks.printDialogsShown()) {
        // One page and no range to choose.
        EXPECT_EQ(offered.minPage, 0);
        EXPECT_EQ(offered.maxPage, 0);
        EXPECT_EQ(offered.fromPage, 0);
        EXPECT_EQ(offered.toPage, 0);
    }
    EXPECT_TRUE(chart->IsWindow());
    EXPECT_TRUE(chart->IsWindowVisible());
}

TEST_F(Printing, PrintStylesOnThePageAndScreenStylesBackAfterwards)
{
    const std::vector<GdiRecord> printed = printedPaint();
    const int across = chart->pricePaneRect.Width() / 2;
    EXPECT_GT(linesWith(printed, TColor::Black, 3, across), 2); // axes and frame
    EXPECT_EQ(linesWith(printed, TColor::Black, 2, across), 1); // the user's line
    EXPECT_GT(linesWith(printed, TColor::Black, 2), 2 * 80);   // a cross on every bar
    EXPECT_EQ(linesWith(printed, kMagenta, 1), 2);              // the reference lines keep the screen pen
    EXPECT_FALSE(drewText(printed, "Date:")); // no readout on paper
    EXPECT_FALSE(chart->printing);

    const std::vector<GdiRecord> screen = screenPaint();
    EXPECT_EQ(linesWith(screen, TColor::Black, 3), 0);
    EXPECT_EQ(linesWith(screen, TColor::Black, 2), 0); // no markers
    EXPECT_EQ(linesWith(screen, kMagenta, 1), 3);      // the user's line and both reference lines
    EXPECT_TRUE(drewText(screen, "Date:"));
}

TEST_F(Printing, ScreenKeepsItsStylesAndScalingWhileTheDialogIsOpen)
{
    resizeBy(2.0);
    QImage whileOpen;
    std::vector<GdiRecord> paintedWhileOpen;
    printHooks.whilePrintDialogOpen([&] {
        whileOpen = chart->renderImage();
        paintedWhileOpen = screenPaint();
    });
    printHooks.cancelPrintDialog();
    EXPECT_TRUE(kestrova::test::click(*chart, IDCANCEL));
    ASSERT_FALSE(whileOpen.isNull());
    EXPECT_EQ(linesWith(paintedWhileOpen, TColor::Black, 3), 0);
    EXPECT_TRUE(drewText(paintedWhileOpen, "Date:"));
    // The price axis at twice its set-up place, one pixel wide as on screen.
    const TRect pane = chart->pricePaneRect;
    const int x = 2 * pane.left, y = 2 * (pane.top + pane.Height() / 2);
    EXPECT_EQ(whileOpen.pixel(x, y), kBlackPixel);
    EXPECT_NE(whileOpen.pixel(x - 2, y), kBlackPixel);
}

TEST_F(Printing, PageShowsTheWholeChartMappedFromItsSetUpSizeAfterAResize)
{
    resizeBy(0.6);
    QImage page(1000, 1400, QImage::Format_RGB32);
    page.setDotsPerMeterX(4724); // 120 dots per inch
    page.setDotsPerMeterY(4724);
    printHooks.answerPrintToImage(page);
    chart->readoutOnlyRepaint = true; // the mouse moved just before Print was pressed
    EXPECT_TRUE(kestrova::test::click(*chart, IDCANCEL));
    saveRenderedPng(page, "printed_page.png");

    const TSize size = chart->setupSize();
    ASSERT_GT(size.cx * 1400, size.cy * 1000); // the page's width limits the chart
    const TRect pane = chart->pricePaneRect;
    const TPoint topLeft = onPage(pane.TopLeft(), 1000), bottomRight = onPage(pane.BottomRight(), 1000);
    const int midY = (topLeft.y + bottomRight.y) / 2;
    // The axes three set-up units wide: black on both sides of the price axis.
    for (int dx : {-1, 0, 1})
        EXPECT_EQ(page.pixel(topLeft.x + dx, midY), kBlackPixel) << dx;
    // The frame's right edge and the date axis along the bottom: the chart is whole.
    EXPECT_GT(countPixels(page, TRect(bottomRight.x - 3, topLeft.y, bottomRight.x + 3, bottomRight.y), kBlackPixel),
              (bottomRight.y - topLeft.y) * 7 / 10);
    EXPECT_GT(countPixels(page, TRect(topLeft.x, bottomRight.y - 3, bottomRight.x, bottomRight.y + 3), kBlackPixel),
              (bottomRight.x - topLeft.x) * 9 / 10);
    // Bands and price in red, reference lines in magenta; nothing below the chart.
    EXPECT_GT(countPixels(page, TRect(topLeft, TSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y)),
                          qRgb(255, 0, 0)),
              1000);
    EXPECT_GT(countPixels(page, TRect(0, 0, 1000, 1400), qRgb(255, 0, 255)), 300);
    const int chartBottom = onPage(TPoint(0, size.cy), 1000).y;
    EXPECT_EQ(countPixels(page, TRect(0, chartBottom + 2, 1000, 1400), qRgb(255, 255, 255)),
              1000 * (1400 - chartBottom - 2));
}

TEST_F(Printing, PdfFileHoldsThePrintedChart)
{
    const std::string pdf = dir.file("chart.pdf");
    printHooks.answerPrintToPdf(pdf);
    EXPECT_TRUE(kestrova::test::click(*chart, IDCANCEL));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(readBytes(pdf).substr(0, 5), "%PDF-");

    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const std::string png = dir.file("chart");
    ASSERT_EQ(std::system(("pdftoppm -r 100 -png -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
    QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    saveRenderedPng(page, "printed_pdf.png");
    // An A4 portrait page at 100 dots per inch; the chart across its width at the top.
    EXPECT_NEAR(page.width(), 827, 2);
    const int chartHeight = page.width() * chart->setupSize().cy / chart->setupSize().cx;
    const TRect top(0, 0, page.width(), chartHeight);
    EXPECT_GT(countPixels(page, top, kBlackPixel), 2000);
    EXPECT_GT(countPixels(page, top, qRgb(255, 0, 0)), 500);
    EXPECT_EQ(countPixels(page, TRect(0, chartHeight + page.height() / 10, page.width(), page.height()), kBlackPixel),
              0);
}

TEST_F(Printing, AFileThatCannotBeWrittenIsReported)
{
    printHooks.answerPrintToPdf(dir.file("no such folder/chart.pdf"));
    harness.answerMessageBox(IDOK);
    EXPECT_TRUE(kestrova::test::click(*chart, IDCANCEL));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Print Error");
    EXPECT_NE(harness.messageBoxes()[0].text.find("chart.pdf"), std::string::npos);
    EXPECT_TRUE(chart->IsWindow());
}
