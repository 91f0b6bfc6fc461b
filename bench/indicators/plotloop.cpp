// The Plot command's bar loop as the engine sees it: per bar the price
// display's step and the band overlay's step, over a 10,000-bar history,
// beside its floor: the same three band lines worked out by a textbook batch
// loop over the history's arrays (running sums, storage sized once), after
// checking once that both give the same lines. Reports both times, their
// ratio and the time per bar.

#include "bench/support/besidefloor.h"
#include "indicators/bandoverlays.h"
#include "indicators/pricedisplays.h"
#include "tests/indicators/testhistory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int historyBars = 10000;
constexpr int period = 20;
constexpr double bandWidth = 2.0;

struct bandLines {
    std::vector<double> upper, middle, lower;
    explicit bandLines(std::size_t bars) : upper(bars), middle(bars), lower(bars) {}
    void set(std::size_t bar, double up, double mid, double low)
    {
        upper[bar] = up;
        middle[bar] = mid;
        lower[bar] = low;
    }
};

// Close +- width sample deviations of the last n closes, from bar n on.
void bollingerFloor(const Ticker& h, bool smoothed, bandLines& out)
{
    const std::vector<double>& c = h.close;
    const std::size_t n = period;
    double sum = 0.0, squares = 0.0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double leaving = i >= n ? c[i - n] : 0.0;
        squares = squares + c[i] * c[i] - leaving * leaving;
        sum = sum + c[i] - leaving;
        if (i < n) {
            out.set(i, 0.0, 0.0, 0.0);
            continue;
        }
        const double variance = (squares - sum * sum / period) / (period - 1);
        const double deviation = variance > 0.0 ? std::sqrt(variance) : 0.0;
        const double middle = smoothed ? sum / period : c[i];
        out.set(i, bandWidth * deviation + middle, middle, middle - bandWidth * deviation);
    }
}

// The previous close (or the mean of the n closes before the bar) +- width
// average true ranges, Wilder's sum.
void atrFloor(const Ticker& h, bool smoothed, bandLines& out)
{
    const std::vector<double>&c = h.close, &hi = h.high, &lo = h.low;
    const std::size_t n = period;
    double ranges = hi[0] - lo[0];
    double closes = 0.0;
    out.set(0, 0.0, 0.0, 0.0);
    for (std::size_t i = 1; i < c.size(); ++i) {
        closes += c[i - 1];
        if (i - 1 >= n)
            closes -= c[i - n - 1];
        const double trueRange = std::max({hi[i] - lo[i], std::fabs(lo[i] - c[i - 1]), std::fabs(hi[i] - c[i - 1])});
        ranges = i < n ? ranges + trueRange : ranges - ranges / period + trueRange;
        const double middle = smoothed ? closes / period : c[i - 1];
        const double distance = bandWidth * ranges / period;
        out.set(i, distance + middle, middle, middle - distance);
    }
}

// The close (or the mean midpoint of the last n bars) +- width mean bar ranges.
void irmaFloor(const Ticker& h, bool smoothed, bandLines& out)
{
    const std::vector<double>&c = h.close, &hi = h.high, &lo = h.low;
    const std::size_t n = period;
    double midpoints = (hi[0] + lo[0]) * 0.5;
    double ranges = hi[0] - lo[0];
    out.set(0, 0.0, 0.0, 0.0);
    for (std::size_t i = 1; i < c.size(); ++i) {
        midpoints += (hi[i] + lo[i]) * 0.5;
        ranges += hi[i] - lo[i];
        if (i >= n) {
            midpoints -= (hi[i - n] + lo[i - n]) * 0.5;
            ranges -= hi[i - n] - lo[i - n];
        }
        const double middle = smoothed ? midpoints / period : c[i];
        const double distance = bandWidth * ranges / period;
        out.set(i, distance + middle, middle, middle - distance);
    }
}

bool agree(const std::vector<double>& computed, const std::vector<double>& floor)
{
    return computed.size() == floor.size() &&
           std::equal(computed.begin(), computed.end(), floor.begin(), [](double mine, double expected) {
               return std::fabs(mine - expected) <= 1e-9 * std::max(1.0, std::fabs(expected));
           });
}

template <class Bands, auto floorLoop> void plotBarLoop(benchmark::State& state)
{
    const Ticker history = kestrova::test::randomHistory(historyBars, 1);
    candleSticks display;
    Bands bands;
    display.loadSeries(history);
    bands.loadSeries(history);
    calcState.bandWidth = bandWidth;
    calcState.bandCount = 4;
    const bool smoothed = state.range(0) != 0;
    const auto plotLoop = [&] {
        for (int bar = 0; bar < historyBars; ++bar) {
            calcState.currentBar = bar;
            display.prepareBar(period);
            bands.computeBandsInTurn(period, smoothed);
        }
        benchmark::DoNotOptimize(calcState.upperBand.data());
    };
    bandLines lines(historyBars);
    const auto floor = [&] {
        floorLoop(history, smoothed, lines);
        benchmark::DoNotOptimize(lines.upper.data());
    };
    plotLoop();
    floor();
    if (!agree(calcState.upperBand, lines.upper) || !agree(calcState.middleBand, lines.middle) ||
        !agree(calcState.lowerBand, lines.lower)) {
        state.SkipWithError("the plot loop and its floor disagree");
        return;
    }
    const benchsupport::FastestPasses fastest = benchsupport::fastestPasses(state, plotLoop, floor, [] {});
    benchsupport::reportMilliseconds(state, fastest);
    state.counters["ns_per_bar"] = std::chrono::duration<double, std::nano>(fastest.subject).count() / historyBars;
}

BENCHMARK_TEMPLATE(plotBarLoop, bollingerBands, bollingerFloor)->ArgName("smoothed")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(plotBarLoop, atrBands, atrFloor)->ArgName("smoothed")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(plotBarLoop, irmaBands, irmaFloor)->ArgName("smoothed")->Arg(1)->Arg(0);

} // namespace
