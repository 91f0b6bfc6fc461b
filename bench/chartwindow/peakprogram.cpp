// One run of the benchmarked chart or of its floor, for the peak memory
// benchmark, which starts it as a program of its own. At the end it prints
// the peak of its resident set in KB (VmHWM, the figure /usr/bin/time -v
// reports as its maximum resident set size): a program's own, from its
// start, whatever the size of the program that started it.
//   bench_chartwindow_peak chart <bars>
//     plots and paints the candle chart of that many bars;
//   bench_chartwindow_peak floor <bars> <width> <height> <left> <top> <paneWidth> <paneHeight>
//     the plain QPainter program: lays out and paints the same chart into an
//     image of that size, in that price pane.

#include "bench/chartwindow/candlechart.h"
#include "platform/ui/application.h"
#include "tests/support/tempdir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int paintChart(int bars)
{
    TApplication application("Kestrova");
    kestrova::test::TempDir dir;
    const charttest::PlotData data = charttest::weekdayData(bars, benchchart::kSeed);
    auto chart = charttest::makeChart();
    benchchart::plotCandleChart(*chart, data);
    return chart->renderImage().isNull() ? EXIT_FAILURE : EXIT_SUCCESS;
}

int paintFloor(int bars, char** geometry)
{
    int g[6];
    for (int i = 0; i < 6; ++i)
        g[i] = std::atoi(geometry[i]);
    const charttest::PlotData data = charttest::weekdayData(bars, benchchart::kSeed);
    const benchchart::FloorPicture picture =
        benchchart::floorPicture(data, QSize(g[0], g[1]), QRect(g[2], g[3], g[4], g[5]));
    return benchchart::paintFloor(picture).isNull() ? EXIT_FAILURE : EXIT_SUCCESS;
}

// The VmHWM line of /proc/self/status, in KB; 0 when it cannot be read.
long peakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

int run(const std::string& what, int bars, int argc, char** argv)
{
    if (what == "chart" && argc == 3)
        return paintChart(bars);
    if (what == "floor" && argc == 9)
        return paintFloor(bars, argv + 3);
    std::fprintf(stderr, "usage: %s chart <bars> | floor <bars> <width> <height> <left> <top> <paneWidth> <paneHeight>\n",
                 argv[0]);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string what = argc > 2 ? argv[1] : "";
    const int bars = argc > 2 ? std::atoi(argv[2]) : 0;
    const int status = run(what, bars, argc, argv);
    if (status != EXIT_SUCCESS)
        return status;
    const long peak = peakResidentKilobytes();
    return peak > 0 && std::printf("%ld\n", peak) > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
