// Renders the chart window offscreen in each price display, with Bollinger
// bands and the relative strength index, to PNG files in rendered_charts/
// under the working directory, and checks a few pixels: the price drawn in
// the "quotes" colour inside the price pane, the candles hollow and filled,
// the axes in black and nothing drawn before the first plot.

#include "chartelements/axis.h"
#include "chartelements/quotes.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace charttest;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);

struct DisplayCase {
    const char* file;
    std::function<std::unique_ptr<priceDisplay>()> make;
    bool volumeWidth;
};

const DisplayCase kDisplays[] = {
    {"candlesticks", [] { return std::make_unique<candleSticks>(); }, false},
    {"bars", [] { return std::make_unique<bars>(); }, false},
    {"closing", [] { return std::make_unique<closingPrices>(); }, false},
    {"equivolume", [] { return std::make_unique<equivolume>(); }, true},
    {"candlevolume", [] { return std::make_unique<candleVolume>(); }, true},
};

int countColour(const QImage& image, const TRect& area, QRgb colour)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

class ChartRender : public ::testing::Test {
protected:
    static std::filesystem::path outputDir()
    {
        std::filesystem::path dir = std::filesystem::current_path() / "rendered_charts";
        std::filesystem::create_directories(dir);
        return dir;
    }
    std::filesystem::path pngDir = outputDir();
    kestrova::test::TempDir dir;
};

} // namespace

TEST_F(ChartRender, EveryDisplayWithBandsAndRsi)
{
    for (const DisplayCase& c : kDisplays) {
        SCOPED_TRACE(c.file);
        auto chart = makeChart();
        const PlotData data = weekdayData(160, 11, c.volumeWidth);
        auto display = c.make();
        plotPrices(*chart, *display, data, 40, 159, BandKind::Bollinger, 2, 2.0, true);
        plotRsi(*chart, data);
        chart->refreshReadout(); // the last bar's readout, as a fresh chart shows it
        const QImage image = chart->renderImage();
        ASSERT_FALSE(image.isNull());
        image.save(QString::fromStdString((pngDir / (std::string(c.file) + ".png")).string()));

        // The price in red inside the price pane, the price axis line in black.
        const TRect pane = chart->pricePaneRect;
        EXPECT_GT(countColour(image, pane, kRed), 100);
        const int axisX = pane.left;
        // The price line and the grid may cross it here and there.
        EXPECT_GT(countColour(image, TRect(axisX, pane.top, axisX + 1, pane.bottom), kBlack), pane.Height() * 7 / 10);
        // The date axis along the bottom of the pane.
        EXPECT_GT(countColour(image, TRect(pane.left + 5, pane.bottom - 1, pane.right - 5, pane.bottom + 1), kBlack),
                  pane.Width() - 12);
        // The RSI line in blue.
        EXPECT_GT(countColour(image, pane, qRgb(0, 0, 255)), 50);
    }
}

TEST_F(ChartRender, CandlesAreHollowWhenRisingAndFilledWhenFalling)
{
    auto chart = makeChart();
    PlotData data = weekdayData(20, 12);
    // Wide bodies: bar 5 rises from 40 to 60, bar 6 falls from 60 to 40.
    for (int i = 0; i < 20; ++i) {
        data.history.open[i] = data.history.close[i] = 50;
        data.history.high[i] = 70;
        data.history.low[i] = 30;
    }
    data.history.open[5] = 40;
    data.history.close[5] = 60;
    data.history.open[6] = 60;
    data.history.close[6] = 40;
    candleSticks display;
    plotPrices(*chart, display, data, 0, 19);
    const QImage image = chart->renderImage();
    image.save(QString::fromStdString((pngDir / "candle_colours.png").string()));

    // The middle of the body (price 50), on the candle's centre line.
    const auto bodyMiddle = [&](int bar) {
        const TPoint top = chart->priceSeries->highPoint(bar), bottom = chart->priceSeries->lowPoint(bar);
        return QPoint(top.x, (top.y + bottom.y) / 2);
    };
    EXPECT_EQ(image.pixel(bodyMiddle(5)), qRgb(255, 255, 255)); // hollow
    EXPECT_EQ(image.pixel(bodyMiddle(6)), kRed);              // filled
    EXPECT_EQ(image.pixel(bodyMiddle(7)), kRed);              // a wick through a flat bar
}

TEST_F(ChartRender, ClosingLinePassesThroughTheCloses)
{
    auto chart = makeChart();
    const PlotData data = weekdayData(60, 13);
    closingPrices display;
    plotPrices(*chart, display, data, 0, 59);
    const QImage image = chart->renderImage();
    for (int bar : {10, 30, 50}) {
        const TPoint p = chart->priceSeries->highPoint(bar);
        int red = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                red += image.pixel(p.x + dx, p.y + dy) == kRed;
        EXPECT_GT(red, 0) << "bar " << bar;
    }
}

TEST_F(ChartRender, NothingIsDrawnBeforeTheFirstPlot)
{
    auto chart = makeChart();
    const QImage image = chart->renderImage();
    EXPECT_EQ(countColour(image, TRect(0, 0, 600, 450), kRed), 0);
    EXPECT_EQ(countColour(image, TRect(30, 30, 600, 400), kBlack), 0);
}
