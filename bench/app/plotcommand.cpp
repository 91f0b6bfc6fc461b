// The Plot command on a 5,000-bar symbol: from the Plot button to a painted
// chart window (loading the history, the bar loop with Bollinger bands and
// MACD, and the chart's set-up and first paint), beside the paint alone.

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

} // namespace
