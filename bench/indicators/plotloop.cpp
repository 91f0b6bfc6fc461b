// The Plot command's bar loop as the engine sees it: per bar the price
// display's step and the band overlay's step, over a 10,000-bar history.
// Reports the time per bar.

#include "database/ticker.h"
#include "indicators/bandoverlays.h"
#include "indicators/pricedisplays.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

constexpr int historyBars = 10000;

Ticker makeHistory()
{
    std::mt19937 generator(1);
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    std::uniform_real_distribution<double> spread(0.0, 1.5);
    Ticker t;
    double price = 50.0;
    for (int i = 0; i < historyBars; ++i) {
        const double open = price;
        price = std::max(1.0, price + step(generator));
        t.date.push_back(19900101 + i);
        t.open.push_back(open);
        t.close.push_back(price);
        t.high.push_back(std::max(open, price) + spread(generator));
        t.low.push_back(std::min(open, price) - spread(generator));
        t.volume.push_back(10000.0 + i);
    }
    return t;
}

template <class Bands> void plotBarLoop(benchmark::State& state)
{
    const Ticker history = makeHistory();
    candleSticks display;
    Bands bands;
    display.loadSeries(history);
    bands.loadSeries(history);
    calcState.bandWidth = 2.0;
    calcState.bandCount = 4;
    const bool smoothed = state.range(0) != 0;
    for (auto _ : state) {
        for (int bar = 0; bar < historyBars; ++bar) {
            calcState.currentBar = bar;
            display.prepareBar(20);
            bands.computeBands(20, smoothed);
        }
        benchmark::DoNotOptimize(calcState.upperBand.data());
    }
    state.counters["per_bar"] = benchmark::Counter(historyBars, benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE(plotBarLoop, bollingerBands)->ArgName("smoothed")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(plotBarLoop, atrBands)->ArgName("smoothed")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(plotBarLoop, irmaBands)->ArgName("smoothed")->Arg(1)->Arg(0);

} // namespace
