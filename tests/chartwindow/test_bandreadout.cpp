// The band readout box drawn instead of the legends: one row per band line
// with its multiple of the increment and its value, the delta row, the close
// beside the first line at or below it; and no read outside the series for
// a band step of 0 or a lagged first bar.

#include "chartelements/quotes.h"
#include "platform/base/gdirecorddc.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/support/tempdir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>

using namespace charttest;

namespace {

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class BandReadout : public ::testing::Test {
protected:
    std::filesystem::path pngDir = std::filesystem::current_path() / "rendered_charts";
    kestrova::test::TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
    PlotData data = weekdayData(80, 41);
    candleSticks display;
};

} // namespace

TEST_F(BandReadout, SevenRowsForThreeBandsAndTheCloseInRed)
{
    plotPrices(*chart, display, data, 0, 79, BandKind::Bollinger, 3, 3.0);
    chart->bandReadout = true;
    TRecordingDC dc;
    chart->paintPlot(dc);
    const std::vector<std::string> texts = textsOf(dc);
    for (const char* label : {" 3.00", " 2.00", " 1.00", " 0.00", "-1.00", "-2.00", "-3.00"})
        EXPECT_TRUE(contains(texts, label)) << label;
    EXPECT_TRUE(contains(texts, "delta"));
    EXPECT_FALSE(contains(texts, "KSTR")); // no legend
    const std::string close = formatValue("%8.3f", data.history.close[79]);
    const auto records = dc.recordsOf(GdiShape::Text);
    // The price label comes after the rows (a row may show the same value).
    const auto closeRecord = std::find_if(records.rbegin(), records.rend(),
                                          [&](const GdiRecord& r) { return r.shape.text == close; });
    ASSERT_NE(closeRecord, records.rend());
    EXPECT_EQ(closeRecord->state.bkColor, TColor(255, 0, 0));
    EXPECT_EQ(closeRecord->state.textColor, TColor(255, 255, 255));
}

TEST_F(BandReadout, BandStepZeroAndLagAtTheFirstBarReadNothingOutside)
{
    plotPrices(*chart, display, data, 0, 0, BandKind::Bollinger, 1, 0.0);
    chart->bandReadout = true;
    chart->lagOn = true;
    TRecordingDC dc;
    chart->paintPlot(dc);
    const std::vector<std::string> texts = textsOf(dc);
    // Band count 1: three rows, all at the middle band: the increment in use is 0.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), " 0.00"), 2);
    EXPECT_TRUE(contains(texts, "-0.00"));
    EXPECT_TRUE(contains(texts, "   0.000")); // the delta of a zero band width
}

TEST_F(BandReadout, RenderedBesideTheIconsInsteadOfTheLegends)
{
    plotPrices(*chart, display, data, 0, 79, BandKind::Bollinger, 2, 2.0);
    chart->bandReadout = true;
    const QImage image = chart->renderImage();
    std::filesystem::create_directories(pngDir);
    image.save(QString::fromStdString((pngDir / "band_readout.png").string()));
    // The close is written white on red beside the rows, right of the icons.
    int red = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 600; x < image.width() - 140; ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 50);
}
