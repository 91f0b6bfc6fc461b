// A chart on a scaled screen (a device pixel ratio of 1.5 or 2, as desktops
// set for high-density screens, or 1.5 for a 144-dpi font setting) looks as
// it does unscaled, only larger: the candles, bands and indicator line reach
// as far right and down as unscaled, times the ratio, and the legend frames
// show their line samples. Rendered to rendered_charts/scaled_*.png.

#include "chartelements/plotconfignames.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/paintchecks.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace charttest;

namespace {

// The chart's window drawn onto an image of the given device pixel ratio,
// as Qt draws a window into its back buffer on such a screen.
QImage renderAt(xyPlotWin& chart, double ratio)
{
    const QWidget* widget = chart.GetHandle();
    QImage image(static_cast<int>(std::ceil(widget->width() * ratio)),
                 static_cast<int>(std::ceil(widget->height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    chart.GetHandle()->render(&image);
    return image;
}

// The pixels of a colour within area, as the rectangle that holds them all (empty: none).
TRect extentOf(const QImage& image, QRgb colour, const TRect& area)
{
    TRect extent(area.right, area.bottom, area.left, area.top);
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, image.width()); ++x)
            if (image.pixel(x, y) == colour)
                extent = TRect(std::min(extent.left, x), std::min(extent.top, y), std::max(extent.right, x + 1),
                               std::max(extent.bottom, y + 1));
    return extent;
}

TRect scaled(const TRect& r, double ratio)
{
    return TRect(static_cast<int>(r.left * ratio), static_cast<int>(r.top * ratio),
                 static_cast<int>(std::ceil(r.right * ratio)), static_cast<int>(std::ceil(r.bottom * ratio)));
}

// A control's rectangle in the window, times ratio.
TRect scaledPlace(xyPlotWin& chart, int id, double ratio)
{
    const QRect r = chart.ChildWithId(id)->GetHandle()->geometry();
    return scaled(TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), ratio);
}

class ChartScale : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        chart = makeChart();
        plotCandlesBandsAndRsi(*chart, display);
    }

    void expectScaledLikeUnscaled(const QImage& image, double ratio)
    {
        const QImage unscaled = renderAt(*chart, 1.0);
        const int slack = static_cast<int>(std::ceil(ratio)) + 1;
        // Within the price pane and its frame line, where the texts (which
        // scale by their fonts' own steps) do not stand.
        const TRect pane(chart->pricePaneRect.left, chart->pricePaneRect.top, chart->pricePaneRect.right + 1,
                         chart->pricePaneRect.bottom + 1);
        for (const char* item : {plotconfig::quotes, plotconfig::bands, plotconfig::indicator1}) {
            SCOPED_TRACE(item);
            const QRgb colour = pixelOf(chart->lineStyle->screenColor(item));
            const TRect plain = extentOf(unscaled, colour, pane), seen = extentOf(image, colour, scaled(pane, ratio));
            ASSERT_FALSE(plain.IsEmpty());
            EXPECT_NEAR(seen.left, plain.left * ratio, slack);
            EXPECT_NEAR(seen.top, plain.top * ratio, slack);
            EXPECT_NEAR(seen.right, plain.right * ratio, slack);
            EXPECT_NEAR(seen.bottom, plain.bottom * ratio, slack);
        }
        // The legend frames of the price and of the indicator's first line.
        for (const auto& [frame, item] : {std::pair{132, plotconfig::quotes}, std::pair{146, plotconfig::indicator1}}) {
            SCOPED_TRACE(item);
            const QRgb colour = pixelOf(chart->lineStyle->screenColor(item));
            ASSERT_GT(countPixels(unscaled, scaledPlace(*chart, frame, 1.0), colour), 0);
            EXPECT_GE(countPixels(image, scaledPlace(*chart, frame, ratio), colour),
                      countPixels(unscaled, scaledPlace(*chart, frame, 1.0), colour));
        }
    }

    candleSticks display;
    std::unique_ptr<testPlotWin> chart;
};

TEST_P(ChartScale, LooksAsUnscaledOnlyLarger)
{
    const double ratio = GetParam();
    const QImage image = renderAt(*chart, ratio);
    saveRenderedPng(image, ("scaled_" + std::to_string(static_cast<int>(ratio * 100)) + ".png").c_str());
    expectScaledLikeUnscaled(image, ratio);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ChartScale, ::testing::Values(1.5, 2.0),
                         [](const auto& info) { return "ratio" + std::to_string(static_cast<int>(info.param * 100)); });

// The window as the screen shows it: CTest runs this once more on screens
// scaled by QT_SCALE_FACTOR=2 and by QT_FONT_DPI=144.
TEST_F(ChartScale, OnTheScreenLooksAsUnscaledOnlyLarger)
{
    chart->ShowWindow(SW_SHOW);
    const QImage image = chart->renderImage();
    const double ratio = image.devicePixelRatio();
    saveRenderedPng(image, ("scaled_screen_" + std::to_string(static_cast<int>(ratio * 100)) + ".png").c_str());
    expectScaledLikeUnscaled(image, ratio);
}

} // namespace
