// Every registered built-in indicator computed over a 10,000-bar history as
// the Plot command's bar loop does, with the parameters the Plot command
// passes for the indicator's defaults, each beside its floor loop (the same
// formula as one plain loop over the arrays, floorloops.h). Both runs of a
// pair first compute their lines once and compare them: a floor that
// disagrees with its indicator stops the pair. The per_bar counter is the
// time per bar.

#include "bench/indicators_all/floorloops.h"
#include "database/ticker.h"
#include "indicators/calculationstate.h"
#include "indicators/indicatorregistry.h"
#include "tests/indicators/plotparameters.h"
#include "tests/indicators/testhistory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int historyBars = 10000;

void computeIndicator(builtinIndicator& indicator, const std::array<int, 3>& p)
{
    calcState.clearSeries();
    for (int bar = 0; bar < historyBars; ++bar) {
        calcState.currentBar = bar;
        indicator.computeBar(p[0], p[1], p[2]);
    }
}

floorLines sizedLines()
{
    floorLines lines;
    // One value more than bars: the parabolic stop's line is that long.
    for (std::vector<double>& line : lines.line)
        line.assign(historyBars + 1, 0.0);
    return lines;
}

// The first disagreement of the floor's lines with the indicator's, if any.
std::optional<std::string> disagreement(builtinIndicator& indicator, floorLoop floor, const Ticker& history,
                                        const std::array<int, 3>& p)
{
    computeIndicator(indicator, p);
    floorLines lines = sizedLines();
    floor(history, p[0], p[1], p[2], lines);
    const std::array<const std::vector<double>*, 3> computed = {&calcState.outputLine1, &calcState.outputLine2,
                                                               &calcState.outputLine3};
    for (int i = 0; i < lines.count; ++i) {
        const std::vector<double>& mine = *computed[static_cast<std::size_t>(i)];
        const std::vector<double>& expected = lines.line[static_cast<std::size_t>(i)];
        if (mine.size() < historyBars || mine.size() > expected.size())
            return "line " + std::to_string(i + 1) + " holds " + std::to_string(mine.size()) + " values";
        for (std::size_t t = 0; t < mine.size(); ++t)
            if (!(std::fabs(mine[t] - expected[t]) <= 1e-9 * std::max(1.0, std::fabs(expected[t]))))
                return "line " + std::to_string(i + 1) + " bar " + std::to_string(t) + ": " +
                       std::to_string(mine[t]) + " against the floor's " + std::to_string(expected[t]);
    }
    return std::nullopt;
}

void perBar(benchmark::State& state)
{
    state.counters["per_bar"] =
        benchmark::Counter(historyBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The defaults' parameters once the indicator and its floor agree on them,
// or no parameters (and the run marked failed) when they do not.
std::optional<std::array<int, 3>> agreedParameters(benchmark::State& state, builtinIndicator& indicator,
                                                   floorLoop floor, const Ticker& history)
{
    const std::array<int, 3> p = kestrova::test::plotDefaults(indicator.catalogueRow());
    indicator.loadSeries(history);
    if (const std::optional<std::string> wrong = disagreement(indicator, floor, history, p)) {
        state.SkipWithError(("indicator and floor disagree: " + *wrong).c_str());
        return std::nullopt;
    }
    return p;
}

void indicatorLoop(benchmark::State& state, builtinIndicator* indicator, floorLoop floor, const Ticker* history)
{
    const std::optional<std::array<int, 3>> agreed = agreedParameters(state, *indicator, floor, *history);
    if (!agreed)
        return;
    const std::array<int, 3> p = *agreed;
    for (auto _ : state) {
        computeIndicator(*indicator, p);
        benchmark::DoNotOptimize(calcState.outputLine1.data());
    }
    perBar(state);
}

void floorOfIndicator(benchmark::State& state, builtinIndicator* indicator, floorLoop floor, const Ticker* history)
{
    const std::optional<std::array<int, 3>> agreed = agreedParameters(state, *indicator, floor, *history);
    if (!agreed)
        return;
    const std::array<int, 3> p = *agreed;
    floorLines lines = sizedLines();
    for (auto _ : state) {
        floor(*history, p[0], p[1], p[2], lines);
        benchmark::DoNotOptimize(lines.line[0].data());
        benchmark::ClobberMemory();
    }
    perBar(state);
}

bool registerEveryIndicator()
{
    static const indicatorRegistry registry;
    static const Ticker history = kestrova::test::randomHistory(historyBars, 1);
    for (const auto& object : registry.indicators()) {
        const std::string& name = object->catalogueRow().displayName;
        const auto floor = floorLoops().find(name);
        const floorLoop loop = floor == floorLoops().end() ? nullptr : floor->second;
        if (!loop) {
            benchmark::RegisterBenchmark(name.c_str(), [](benchmark::State& state) {
                state.SkipWithError("has no floor loop");
            });
            continue;
        }
        benchmark::RegisterBenchmark(name.c_str(), indicatorLoop, object.get(), loop, &history)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + " floor").c_str(), floorOfIndicator, object.get(), loop, &history)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}

const bool registered = registerEveryIndicator();

} // namespace
