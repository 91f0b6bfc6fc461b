// A candlestick chart with Bollinger bands and the relative strength index
// (candlechart.h): the paint of the whole window (what every full repaint
// costs) at 5,000, 20,000, 50,000 and 100,000 bars, each beside a plain
// QPainter program that draws the same candles, band lines and indicator
// line into an image of the same size; the readout-only repaint of a mouse
// move; the chart's set-up (the plot operations that lay it out) and the heap
// it then holds, at 5,000, 20,000 and 50,000 bars, each beside the 5,000-bar
// chart so that growth faster than the bars shows as a ratio; and the peak
// memory of a program that plots and paints the chart, beside the plain
// program's, for each bar beyond 5,000.

#include "bench/chartwindow/candlechart.h"
#include "bench/support/besidefloor.h"
#include "tests/support/tempdir.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBars = 5000;

using benchchart::kSeed;
using benchchart::plotCandleChart;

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
    plotCandleChart(chart, charttest::weekdayData(bars, kSeed));
    return chart.replays;
}

void playOn(xyPlotWin& chart, const std::vector<recordingChart::Replay>& operations)
{
    for (const recordingChart::Replay& operation : operations)
        operation(chart);
}

// The full paint of a chart of state.range(0) bars beside the plain program's.
void paintChart(benchmark::State& state)
{
    kestrova::test::TempDir dir;
    auto chart = charttest::makeChart();
    const charttest::PlotData data = charttest::weekdayData(static_cast<int>(state.range(0)), kSeed);
    plotCandleChart(*chart, data);
    const TRect pane = chart->pricePaneRect;
    const QImage first = chart->renderImage();
    const benchchart::FloorPicture picture =
        benchchart::floorPicture(data, first.size(), QRect(pane.left, pane.top, pane.Width(), pane.Height()));
    benchsupport::timeBesideFloor(
        state,
        [&] {
            QImage image = chart->renderImage();
            benchmark::DoNotOptimize(image.bits());
        },
        [&] {
            QImage image = benchchart::paintFloor(picture);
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
    plotCandleChart(chart, charttest::weekdayData(kBars, kSeed));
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

// The peak resident set, in KB, that one run of the peak program with these
// arguments reports for itself (a child's ru_maxrss would count the pages
// of this process as well, which the child's start shares); 0 when the run failed.
long peakKilobytes(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), KESTROVA_PEAK_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[64];
    for (ssize_t n; started && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return std::atol(output.c_str());
}

// The peak memory of a program that plots and paints the chart of
// state.range(0) bars, and of the plain program that draws it, each less
// the same program's at 5,000 bars, a bar beyond 5,000 (the lowest of the
// passes): "KB/bar_beyond_5k" and "floor_KB/bar_beyond_5k", and their ratio.
void peakMemory(benchmark::State& state)
{
    const int bars = static_cast<int>(state.range(0));
    kestrova::test::TempDir dir;
    auto chart = charttest::makeChart();
    plotCandleChart(*chart, charttest::weekdayData(kBars, kSeed));
    const QSize size = chart->renderImage().size();
    const TRect pane = chart->pricePaneRect;
    const auto chartRun = [](int n) { return peakKilobytes({"chart", std::to_string(n)}); };
    const auto floorRun = [&](int n) {
        return peakKilobytes({"floor", std::to_string(n), std::to_string(size.width()), std::to_string(size.height()),
                              std::to_string(pane.left), std::to_string(pane.top), std::to_string(pane.Width()),
                              std::to_string(pane.Height())});
    };
    long chartBase = 0, chartPeak = 0, floorBase = 0, floorPeak = 0;
    bool failed = false;
    const auto lowest = [&](long& kept, long measured) {
        failed = failed || measured == 0;
        kept = kept == 0 ? measured : std::min(kept, measured);
    };
    for (auto _ : state) {
        lowest(chartBase, chartRun(kBars));
        lowest(chartPeak, chartRun(bars));
        lowest(floorBase, floorRun(kBars));
        lowest(floorPeak, floorRun(bars));
    }
    if (failed) {
        state.SkipWithError("a run of the peak program failed");
        return;
    }
    const double chartPerBar = static_cast<double>(chartPeak - chartBase) / (bars - kBars);
    const double floorPerBar = static_cast<double>(floorPeak - floorBase) / (bars - kBars);
    state.counters["peak_MB"] = chartPeak / 1024.0;
    state.counters["floor_peak_MB"] = floorPeak / 1024.0;
    state.counters["KB/bar_beyond_5k"] = chartPerBar;
    state.counters["floor_KB/bar_beyond_5k"] = floorPerBar;
    state.counters["ratio"] = chartPerBar / floorPerBar;
}

BENCHMARK(paintChart)->Arg(5000)->Arg(20000)->Arg(50000)->Arg(100000)->ArgName("bars")->Unit(benchmark::kMillisecond);
BENCHMARK(readoutRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(chartSetUp)->Arg(5000)->Arg(20000)->Arg(50000)->ArgName("bars")->Unit(benchmark::kMillisecond);
BENCHMARK(peakMemory)->Arg(20000)->Arg(50000)->Arg(100000)->ArgName("bars")->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
