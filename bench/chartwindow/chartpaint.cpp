// A candlestick chart with Bollinger bands and the relative strength index:
// the paint of the whole window (what every full repaint costs) beside a
// plain QPainter program that draws the same candles, band lines and
// indicator line into an image of the same size; the readout-only repaint of
// a mouse move; and the chart's set-up (the plot operations that lay it out)
// and the memory it then holds, at 5,000, 20,000 and 50,000 bars, each beside
// the 5,000-bar chart so that growth faster than the bars shows as a ratio.

#include "bench/support/besidefloor.h"
#include "tests/chartwindow/chartfixture.h"

#include "tests/support/tempdir.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBars = 5000;
constexpr int kBandCount = 2;
constexpr double kBandWidth = 2.0;
constexpr int kBandPeriod = 20;
constexpr int kRsiPeriod = 14;

// Plots the benchmarked chart of every bar of `data` on a created window:
// candles with Bollinger bands and a grid, and the relative strength index.
void plotCandleChart(xyPlotWin& chart, const charttest::PlotData& data)
{
    const int bars = static_cast<int>(data.history.close.size());
    candleSticks display;
    charttest::plotPrices(chart, display, data, 0, bars - 1, charttest::BandKind::Bollinger, kBandCount, kBandWidth,
                          true);
    charttest::plotRsi(chart, data);
}

// A chart that keeps every plot operation it was handed, so that the same
// set-up can be played again on another chart without the bar loops.
class recordingChart : public charttest::testPlotWin {
public:
    using testPlotWin::testPlotWin;
    using Replay = std::function<void(xyPlotWin&)>;

    void plotCandlesticks(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                          const std::vector<std::string>& labels, int firstBar, int lastBar,
                          const std::vector<double>& open, const std::vector<double>& high,
                          const std::vector<double>& low, const std::vector<double>& close,
                          const std::vector<double>& upper, const std::vector<double>& middle,
                          const std::vector<double>& lower, double increment, int bands,
                          const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override
    {
        replays.push_back([=](xyPlotWin& chart) {
            chart.plotCandlesticks(labelPositions, barPositions, labels, firstBar, lastBar, open, high, low, close,
                                   upper, middle, lower, increment, bands, dates, symbol, grid, newData);
            chart.addOverlays(true); // as the Plot command does after the price display
        });
        xyPlotWin::plotCandlesticks(labelPositions, barPositions, labels, firstBar, lastBar, open, high, low, close,
                                    upper, middle, lower, increment, bands, dates, symbol, grid, newData);
    }
    void plotDouble(const std::vector<double>& line1, const std::vector<double>& line2, const std::string& legend1,
                    const std::string& legend2, const std::string& title, double scaleMin, double scaleIncrement,
                    double scaleMax, bool usePriceScale, bool showScale, bool hasReadout) override
    {
        replays.push_back([=](xyPlotWin& chart) {
            chart.plotDouble(line1, line2, legend1, legend2, title, scaleMin, scaleIncrement, scaleMax,
                             usePriceScale, showScale, hasReadout);
        });
        xyPlotWin::plotDouble(line1, line2, legend1, legend2, title, scaleMin, scaleIncrement, scaleMax,
                              usePriceScale, showScale, hasReadout);
    }
    void addHorizontalLine(double value) override
    {
        replays.push_back([=](xyPlotWin& chart) { chart.addHorizontalLine(value); });
        xyPlotWin::addHorizontalLine(value);
    }

    std::vector<Replay> replays;
};

// The plot operations of a candlestick chart with bands and RSI over `bars` bars.
std::vector<recordingChart::Replay> chartOperations(int bars)
{
    recordingChart chart(nullptr);
    chart.setCreateHidden(true);
    chart.createWindow({});
    plotCandleChart(chart, charttest::weekdayData(bars, 5));
    return chart.replays;
}

void playOn(xyPlotWin& chart, const std::vector<recordingChart::Replay>& operations)
{
    for (const recordingChart::Replay& operation : operations)
        operation(chart);
}

// What the plain QPainter program draws: candles (a wick line from low to
// high and a body, hollow when rising), the band lines and the RSI line, in
// device pixels of the chart's price pane, laid out once before it draws.
struct FloorPicture {
    QSize size;
    QRect pane;
    std::vector<QLine> wicks;
    std::vector<QRect> risingBodies, fallingBodies;
    std::vector<QPolygon> bandLines;
    QPolygon rsiLine;
};

FloorPicture floorPicture(const charttest::PlotData& data, QSize size, QRect pane)
{
    const Ticker& t = data.history;
    const int n = static_cast<int>(t.close.size());
    // Bollinger bands: the moving average and kBandCount lines each side up to kBandWidth deviations.
    std::vector<std::vector<double>> bands(2 * kBandCount + 1, std::vector<double>(n, 0.0));
    double low = *std::min_element(t.low.begin(), t.low.end()), high = *std::max_element(t.high.begin(), t.high.end());
    for (int i = kBandPeriod - 1; i < n; ++i) {
        double sum = 0, squares = 0;
        for (int j = i - kBandPeriod + 1; j <= i; ++j) {
            sum += t.close[j];
            squares += t.close[j] * t.close[j];
        }
        const double mean = sum / kBandPeriod;
        const double deviation = std::sqrt(std::max(squares / kBandPeriod - mean * mean, 0.0));
        for (int k = -kBandCount; k <= kBandCount; ++k) {
            const double v = mean + k * kBandWidth / kBandCount * deviation;
            bands[k + kBandCount][i] = v;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    FloorPicture picture{size, pane, {}, {}, {}, {}, {}};
    const auto x = [&](int bar) { return pane.left() + static_cast<int>(static_cast<long long>(bar) * pane.width() / n); };
    const auto y = [&](double price) {
        return pane.bottom() - static_cast<int>((price - low) / (high - low) * (pane.height() - 1));
    };
    const int half = std::max(pane.width() / 400, 1);
    for (int i = 0; i < n; ++i) {
        picture.wicks.emplace_back(x(i), y(t.high[i]), x(i), y(t.low[i]));
        const int top = y(std::max(t.open[i], t.close[i])), bottom = y(std::min(t.open[i], t.close[i]));
        const QRect body(x(i) - half, top, 2 * half, std::max(bottom - top, 1));
        (t.close[i] > t.open[i] ? picture.risingBodies : picture.fallingBodies).push_back(body);
    }
    for (const std::vector<double>& band : bands) {
        QPolygon line;
        for (int i = kBandPeriod - 1; i < n; ++i)
            line << QPoint(x(i), y(band[i]));
        picture.bandLines.push_back(line);
    }
    // Wilder's RSI on a 0..100 scale over the pane.
    double gain = 0, loss = 0;
    for (int i = 1; i < n; ++i) {
        const double change = t.close[i] - t.close[i - 1];
        const double weight = i <= kRsiPeriod ? 1.0 / i : 1.0 / kRsiPeriod;
        gain += (std::max(change, 0.0) - gain) * weight;
        loss += (std::max(-change, 0.0) - loss) * weight;
        const double rsi = loss == 0 ? 100.0 : 100.0 - 100.0 / (1.0 + gain / loss);
        picture.rsiLine << QPoint(x(i), pane.bottom() - static_cast<int>(rsi / 100.0 * (pane.height() - 1)));
    }
    return picture;
}

QImage paintFloor(const FloorPicture& picture)
{
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(picture.pane);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLines(picture.wicks.data(), static_cast<int>(picture.wicks.size()));
    for (const QRect& body : picture.fallingBodies)
        painter.fillRect(body, Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRects(picture.risingBodies.data(), static_cast<int>(picture.risingBodies.size()));
    painter.setPen(QPen(Qt::red, 0));
    for (const QPolygon& line : picture.bandLines)
        painter.drawPolyline(line);
    painter.setPen(QPen(Qt::blue, 0));
    painter.drawPolyline(picture.rsiLine);
    return image;
}

void paintChart(benchmark::State& state)
{
    kestrova::test::TempDir dir;
    auto chart = charttest::makeChart();
    const charttest::PlotData data = charttest::weekdayData(kBars, 5);
    plotCandleChart(*chart, data);
    const TRect pane = chart->pricePaneRect;
    const QImage first = chart->renderImage();
    const FloorPicture picture =
        floorPicture(data, first.size(), QRect(pane.left, pane.top, pane.Width(), pane.Height()));
    benchsupport::timeBesideFloor(
        state,
        [&] {
            QImage image = chart->renderImage();
            benchmark::DoNotOptimize(image.bits());
        },
        [&] {
            QImage image = paintFloor(picture);
            benchmark::DoNotOptimize(image.bits());
        });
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
    kestrova::test::TempDir dir;
    readoutChart chart(nullptr);
    chart.setCreateHidden(true);
    chart.createWindow({});
    plotCandleChart(chart, charttest::weekdayData(kBars, 5));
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

// Bytes the heap holds now, in small blocks and in mapped ones.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The heap a freshly made chart holds once it has been set up and painted.
double chartBytes(const std::vector<recordingChart::Replay>& operations)
{
    auto chart = charttest::makeChart();
    const double before = heapBytes();
    playOn(*chart, operations);
    {
        const QImage image = chart->renderImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    return heapBytes() - before;
}

// The set-up of a chart of state.range(0) bars: its plot operations on a
// window cleared of the last plot, beside the same on a 5,000-bar chart.
// per_bar_ratio is the set-up's time a bar against the 5,000-bar chart's;
// KB/bar is what the chart holds a bar, and KB/bar_beyond_5k what each bar
// beyond the first 5,000 adds to it.
void chartSetUp(benchmark::State& state)
{
    kestrova::test::TempDir dir;
    const int bars = static_cast<int>(state.range(0));
    const std::vector<recordingChart::Replay> operations = chartOperations(bars);
    const std::vector<recordingChart::Replay> floorOperations = chartOperations(kBars);
    auto chart = charttest::makeChart();
    auto floorChart = charttest::makeChart();
    benchsupport::timeBesideFloor(
        state, [&] { playOn(*chart, operations); }, [&] { playOn(*floorChart, floorOperations); },
        [&] {
            chart->clearPlot();
            floorChart->clearPlot();
        });
    state.counters["per_bar_ratio"] = state.counters["ratio"] * kBars / bars;
    const double held = chartBytes(operations);
    const double floorHeld = chartBytes(floorOperations);
    state.counters["KB/bar"] = held / 1024.0 / bars;
    if (bars > kBars)
        state.counters["KB/bar_beyond_5k"] = (held - floorHeld) / 1024.0 / (bars - kBars);
}

BENCHMARK(paintChart)->Unit(benchmark::kMillisecond);
BENCHMARK(readoutRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(chartSetUp)->Arg(5000)->Arg(20000)->Arg(50000)->ArgName("bars")->Unit(benchmark::kMillisecond);

} // namespace
