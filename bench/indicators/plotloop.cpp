// The Plot command's bar loop as the engine sees it: per bar the price
// display's step and the band overlay's step, over a 10,000-bar history.
// Reports the time per bar.

#include "indicators/bandoverlays.h"
#include "indicators/pricedisplays.h"
#include "tests/indicators/testhistory.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int historyBars = 10000;

template <class Bands> void plotBarLoop(benchmark::State& state)
{
    const Ticker history = kestrova::test::randomHistory(historyBars, 1);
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
