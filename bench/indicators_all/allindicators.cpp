// Every registered built-in indicator computed over a 10,000-bar history as
// the Plot command's bar loop does, with the parameters the Plot command
// passes for the indicator's defaults. One row per indicator; the per_bar
// counter is the time per bar.

#include "database/ticker.h"
#include "indicators/calculationstate.h"
#include "indicators/indicatorregistry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>

namespace {

constexpr int historyBars = 10000;

Ticker makeHistory()
{
    std::mt19937 generator(1);
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    std::uniform_real_distribution<double> spread(0.0, 1.5);
    std::uniform_real_distribution<double> shares(1000.0, 50000.0);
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
        t.volume.push_back(shares(generator));
    }
    return t;
}

// Disabled edits read 0; three zeros become a plot length of 12 months x 21 bars.
std::array<int, 3> plotParameters(const catalogueEntry& row)
{
    std::array<int, 3> p{};
    for (int i = 0; i < 3; ++i)
        p[i] = row.parameters[i].used() ? row.parameters[i].defaultValue : 0;
    if (p == std::array<int, 3>{})
        p[0] = 12 * 21;
    return p;
}

void barLoop(benchmark::State& state, builtinIndicator* indicator, const Ticker* history)
{
    const std::array<int, 3> p = plotParameters(indicator->catalogueRow());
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
    static const Ticker history = makeHistory();
    for (const auto& object : registry.indicators())
        benchmark::RegisterBenchmark(object->catalogueRow().displayName.c_str(), barLoop, object.get(), &history)
            ->Unit(benchmark::kMicrosecond);
    return true;
}

const bool registered = registerEveryIndicator();

} // namespace
