// A 5,000-bar candlestick chart with Bollinger bands and the relative
// strength index: the paint of the whole window (what every full repaint
// costs), and the plot operations that lay the chart out before it.

#include "tests/chartwindow/chartfixture.h"

#include "platform/ui/application.h"
#include "tests/support/tempdir.h"

#include <cstdlib>

#include <QImage>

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
BENCHMARK(plotChart)->Unit(benchmark::kMillisecond);

} // namespace
