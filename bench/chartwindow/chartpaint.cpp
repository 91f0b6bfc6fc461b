// A 5,000-bar candlestick chart with Bollinger bands and the relative
// strength index: the paint of the whole window (what every full repaint
// costs), the readout-only repaint of a mouse move, and the plot operations
// that lay the chart out before them.

#include "tests/chartwindow/chartfixture.h"

#include "platform/ui/application.h"
#include "tests/support/tempdir.h"

#include <cstdlib>

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBars = 5000;

// The one application object, headless, made before the first window.
void ensureApplication()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static TApplication application("Kestrova");
}

void paintChart(benchmark::State& state)
{
    ensureApplication();
    kestrova::test::TempDir dir;
    auto chart = charttest::makeChart();
    const charttest::PlotData data = charttest::weekdayData(kBars, 5);
    candleSticks display;
    charttest::plotPrices(*chart, display, data, 0, kBars - 1, charttest::BandKind::Bollinger, 2, 2.0, true);
    charttest::plotRsi(*chart, data);
    for (auto _ : state) {
        QImage image = chart->renderImage();
        benchmark::DoNotOptimize(image.bits());
    }
}

// The chart's readout rectangles, opened to the benchmark.
class readoutChart : public charttest::testPlotWin {
public:
    using testPlotWin::testPlotWin;
    using xyPlotWin::cursorValueRect;
    using xyPlotWin::readoutRect;
};

// The mouse moves one pixel along the price pane: the trackers take the bar
// and the price under it and the window repaints what they invalidated, as
// the window system asks for it: the readout rectangles only.
void readoutRepaint(benchmark::State& state)
{
    ensureApplication();
    kestrova::test::TempDir dir;
    readoutChart chart(nullptr);
    chart.setCreateHidden(true);
    chart.createWindow({});
    const charttest::PlotData data = charttest::weekdayData(kBars, 5);
    candleSticks display;
    charttest::plotPrices(chart, display, data, 0, kBars - 1, charttest::BandKind::Bollinger, 2, 2.0, true);
    charttest::plotRsi(chart, data);
    QImage image = chart.renderImage();
    QWidget* widget = chart.GetHandle();
    const QRegion readoutArea = QRegion(chart.readoutRect.left, chart.readoutRect.top, chart.readoutRect.Width() + 1,
                                        chart.readoutRect.Height() + 1) +
                                QRegion(chart.cursorValueRect.left, chart.cursorValueRect.top,
                                        chart.cursorValueRect.Width() + 1, chart.cursorValueRect.Height() + 1);
    const TRect pane = chart.pricePaneRect;
    int step = 0;
    for (auto _ : state) {
        const TPoint point(pane.left + 1 + step % (pane.Width() - 2), pane.top + pane.Height() / 3 + step % 7);
        chart.EvMouseMove(0, point);
        widget->render(&image, readoutArea.boundingRect().topLeft(), readoutArea, QWidget::RenderFlags());
        ++step;
    }
    if (!chart.readoutRect.Contains({chart.readoutRect.left + 1, chart.readoutRect.top + 1}))
        state.SkipWithError("no readout rectangle");
}

void plotChart(benchmark::State& state)
{
    ensureApplication();
    kestrova::test::TempDir dir;
    auto chart = charttest::makeChart();
    const charttest::PlotData data = charttest::weekdayData(kBars, 5);
    candleSticks display;
    for (auto _ : state) {
        charttest::plotPrices(*chart, display, data, 0, kBars - 1, charttest::BandKind::Bollinger, 2, 2.0, true);
        charttest::plotRsi(*chart, data);
        chart->clearPlot();
    }
}

BENCHMARK(paintChart)->Unit(benchmark::kMillisecond);
BENCHMARK(readoutRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(plotChart)->Unit(benchmark::kMillisecond);

} // namespace
