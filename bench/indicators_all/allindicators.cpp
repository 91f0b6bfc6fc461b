// Every registered built-in indicator computed over a 10,000-bar history as
// the Plot command's bar loop does, with the parameters the Plot command
// passes for the indicator's defaults. One row per indicator; the per_bar
// counter is the time per bar.

#include "database/ticker.h"
#include "indicators/calculationstate.h"
#include "indicators/indicatorregistry.h"
#include "tests/indicators/plotparameters.h"
#include "tests/indicators/testhistory.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int historyBars = 10000;

void barLoop(benchmark::State& state, builtinIndicator* indicator, const Ticker* history)
{
    const std::array<int, 3> p = kestrova::test::plotDefaults(indicator->catalogueRow());
    indicator->loadSeries(*history);
    for (auto _ : state) {
        calcState.clearSeries();
        for (int bar = 0; bar < historyBars; ++bar) {
            calcState.currentBar = bar;
            indicator->computeBar(p[0], p[1], p[2]);
        }
        benchmark::DoNotOptimize(calcState.outputLine1.data());
    }
    state.counters["per_bar"] =
        benchmark::Counter(historyBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

bool registerEveryIndicator()
{
    static const indicatorRegistry registry;
    static const Ticker history = kestrova::test::randomHistory(historyBars, 1);
    for (const auto& object : registry.indicators())
        benchmark::RegisterBenchmark(object->catalogueRow().displayName.c_str(), barLoop, object.get(), &history)
            ->Unit(benchmark::kMicrosecond);
    return true;
}

const bool registered = registerEveryIndicator();

} // namespace
