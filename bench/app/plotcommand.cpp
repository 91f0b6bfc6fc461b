// The Plot command on a 5,000-bar symbol: from the Plot button to a painted
// chart window (loading the history, the bar loop with Bollinger bands and
// MACD, and the chart's set-up and first paint), beside the paint alone; and
// with 30 and 60 charts left open beside the same with 5.

#include "app/application.h"
#include "app/maindialog.h"
#include "bench/support/besidefloor.h"
#include "chartwindow/xyplotwin.h"
#include "database/historicaldatabase.h"
#include "platform/base/testhooks.h"
#include "platform/ui/frame.h"
#include "tests/support/tempdir.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBars = 5000;

// A program folder with one 5,000-weekday symbol, its portfolio and settings
// that show the whole history with MACD and Bollinger bands.
void writeFolder(const kestrova::test::TempDir& dir)
{
    {
        std::ofstream quotes(dir.file("quotes.txt"), std::ios::binary);
        std::tm day{};
        day.tm_year = 100;
        day.tm_mday = 3;
        day.tm_hour = 12;
        for (int bar = 0; bar < kBars; ++day.tm_mday) {
            std::tm t = day; // normalised copy: the day count runs on past month ends
            std::mktime(&t);
            if (t.tm_wday != 0 && t.tm_wday != 6) {
                const double open = 50.0 + 10.0 * std::sin(bar / 40.0) + bar * 0.01;
                char row[160];
                std::snprintf(row, sizeof row, "%04d%02d%02d,AAA,%.2f,%.2f,%.2f,%.2f,%d\r\n", t.tm_year + 1900,
                              t.tm_mon + 1, t.tm_mday, open, open + 1.5, open - 1.5, open + 0.4, 10000 + bar % 977);
                quotes << row;
                ++bar;
            }
        }
    }
    HistoricalDataBase(dir.file("quotes.nxt")).createFromText(dir.file("quotes.txt"), nullptr);
    std::ofstream(dir.file("main.txt"), std::ios::binary) << "AAA\r\n";
    std::ofstream(dir.file("portfolios.ini"), std::ios::binary) << "main\r\nmain,main.txt,quotes.nxt\r\n";
    std::ofstream(dir.file("standard.ini"), std::ios::binary) << "MACD\r\nNone\r\n";
    std::ofstream(dir.file("kestrova.ini"), std::ios::binary)
        << "BANDNUMBER = 2\r\nCANDLESTICKS = TRUE\r\nDEFAULTPORTFOLIO = main\r\nINDEXING = NEVER\r\n"
           "INDICATOR = MACD\r\nPLOTLENGTH = 300\r\nSTARTDATE = 0001\r\n";
}

// Message boxes are answered and recorded, never shown: a run that shows one
// is reported as an error rather than waiting for a user.
struct Program {
    explicit Program(const kestrova::test::TempDir& dir)
    {
        harness.pacePumpsAsTheProgramDoes();
        writeFolder(dir);
        registerChartWindowMaker();
        frame = createMainFrame();
        frame->setCreateHidden(true);
        frame->Create();
        dialog = dynamic_cast<TQuorvelDlgClient*>(frame->GetClientWindow());
    }
    ~Program() { delete frame; }
    // Plots the portfolio's symbol and paints the chart; returns it, or
    // nullptr when none was made.
    xyPlotWin* plotAndPaint()
    {
        dialog->plotSelected();
        xyPlotWin* chart = dialog->lastPlotWindow();
        if (message() || !chart)
            return nullptr;
        QImage image = chart->renderImage();
        benchmark::DoNotOptimize(image.bits());
        return chart;
    }
    // The first message box shown so far, or nullptr.
    const char* message() const
    {
        return harness.messageBoxes().empty() ? nullptr : harness.messageBoxes().front().text.c_str();
    }
    platform::TestHarness harness;
    TFrameWindow* frame = nullptr;
    TQuorvelDlgClient* dialog = nullptr;
};

// The Plot command to a painted chart beside the full paint of the chart it
// made, in the same run: the ratio is what Plot costs in paints.
void plotToPaintedChart(benchmark::State& state)
{
    kestrova::test::TempDir dir;
    Program program(dir);
    xyPlotWin* chart = nullptr;
    const auto plot = [&] { chart = program.plotAndPaint(); };
    const auto paint = [&] {
        if (!chart)
            return;
        QImage image = chart->renderImage();
        benchmark::DoNotOptimize(image.bits());
    };
    // The closed chart is deleted here too, widgets and all, as the program's
    // message loop deletes it long before the next Plot.
    const auto close = [&] {
        if (chart)
            chart->Destroy();
        chart = nullptr;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    plot(); // a first plot, so that neither side pays for what the first one sets up
    if (program.message() || !chart) {
        state.SkipWithError(program.message() ? program.message() : "no chart");
        return;
    }
    close();
    benchsupport::timeBesideFloor(state, plot, paint, close);
}
BENCHMARK(plotToPaintedChart)->Unit(benchmark::kMillisecond);

// Plot to a painted chart with as many charts left open as the first
// argument, beside the same with as many as the second: the charts beyond
// those are hidden for the floor's passes, and a window hidden is not one
// a new chart is placed among.
void plotWithChartsOpen(benchmark::State& state)
{
    kestrova::test::TempDir dir;
    Program program(dir);
    std::vector<xyPlotWin*> open;
    for (int i = 0; i < state.range(0); ++i) {
        xyPlotWin* chart = program.plotAndPaint();
        if (!chart) {
            state.SkipWithError(program.message() ? program.message() : "no chart");
            return;
        }
        open.push_back(chart);
    }
    const auto showBeyondFloor = [&](bool shown) {
        for (std::size_t i = static_cast<std::size_t>(state.range(1)); i < open.size(); ++i)
            open[i]->GetHandle()->setVisible(shown);
        QCoreApplication::processEvents();
    };
    const auto plotAndClose = [&] {
        const auto start = benchsupport::clock::now();
        xyPlotWin* chart = program.plotAndPaint();
        const auto time = benchsupport::clock::now() - start;
        if (chart)
            chart->Destroy();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return time;
    };
    benchsupport::FastestPasses fastest;
    for (auto _ : state) {
        fastest.subject = std::min(fastest.subject, plotAndClose());
        state.PauseTiming();
        showBeyondFloor(false);
        state.ResumeTiming();
        fastest.floor = std::min(fastest.floor, plotAndClose());
        state.PauseTiming();
        showBeyondFloor(true);
        state.ResumeTiming();
    }
    if (program.message()) {
        state.SkipWithError(program.message());
        return;
    }
    benchsupport::reportMilliseconds(state, fastest);
}
BENCHMARK(plotWithChartsOpen)
    ->ArgNames({"open", "floorOpen"})
    ->Args({30, 5})
    ->Args({60, 5})
    ->Iterations(10) // the fastest of a few passes: each pass shows and hides the charts beyond the floor's
    ->Unit(benchmark::kMillisecond);

} // namespace
