// The placement of a new chart on a 1920x1080 screen with 5, 30 and 60
// charts open, each placed by the same function in turn, beside the
// placement of a chart with no other window open, and with 60 charts open
// beside 5: with many windows open a new one costs no more to place than
// with a few.

#include "bench/support/besidefloor.h"
#include "platform/ui/windowplacement.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Frames as openbox draws them: a 20-pixel title bar, 1-pixel borders and a
// 5-pixel grip along the bottom of a window the user may resize.
constexpr int titleBar = 20;
const TRect screen(0, 0, 1920, 1080);
const TSize chart(773 + 2, 523 + titleBar + 5);
const TRect owner(TPoint((1920 - 598) / 2, (1080 - 341) / 2), TSize(598, 341));

// The frames of count charts, opened one after another where placement put them.
std::vector<TRect> chartsOpened(int count)
{
    std::vector<TRect> opened;
    for (int i = 0; i < count; ++i)
        opened.emplace_back(platform::newWindowPlace(owner, chart, screen, opened, titleBar), chart);
    return opened;
}

// The next chart placed with as many charts open as the first argument,
// beside one placed with as many as the second.
void placeNextChart(benchmark::State& state)
{
    const std::vector<TRect> subject = chartsOpened(static_cast<int>(state.range(0)));
    const std::vector<TRect> floor = chartsOpened(static_cast<int>(state.range(1)));
    const auto place = [](const std::vector<TRect>& opened) {
        return [&opened] { benchmark::DoNotOptimize(platform::newWindowPlace(owner, chart, screen, opened, titleBar)); };
    };
    benchsupport::timeBesideFloor(state, place(subject), place(floor));
}
BENCHMARK(placeNextChart)
    ->ArgNames({"open", "floorOpen"})
    ->Args({5, 0})
    ->Args({30, 0})
    ->Args({60, 0})
    ->Args({60, 5})
    ->Unit(benchmark::kMillisecond);

} // namespace
