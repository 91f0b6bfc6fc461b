// Every registered built-in indicator computed over histories of 10,000 and
// 100,000 bars as the Plot command's bar loop does, with the parameters the Plot command
// passes for the indicator's defaults, each beside its floor loop (the same
// formula as one plain loop over the arrays, floorloops.h). Both runs of a
// pair first compute their lines once and compare them: a floor that
// disagrees with its indicator stops the pair.

#include "bench/indicators_all/floorloops.h"
#include "bench/support/besidefloor.h"
#include "database/ticker.h"
#include "indicators/calculationstate.h"
#include "indicators/indicatorregistry.h"
#include "tests/indicators/plotparameters.h"
#include "tests/indicators/testhistory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr std::array<int, 2> historySizes = {10000, 100000};

int barsOf(const Ticker& history)
{
    return static_cast<int>(history.close.size());
}

void computeIndicator(builtinIndicator& indicator, const std::array<int, 3>& p, int bars)
{
    calcState.clearSeries();
    for (int bar = 0; bar < bars; ++bar) {
        calcState.currentBar = bar;
        indicator.computeBar(p[0], p[1], p[2]);
    }
}

floorLines sizedLines(int bars)
{
    floorLines lines;
    // One value more than bars: the parabolic stop's line is that long.
    for (std::vector<double>& line : lines.line)
        line.assign(static_cast<std::size_t>(bars) + 1, 0.0);
    return lines;
}

// The first disagreement of the floor's lines with the indicator's, if any.
std::optional<std::string> disagreement(builtinIndicator& indicator, floorLoop floor, const Ticker& history,
                                        const std::array<int, 3>& p)
{
    const int bars = barsOf(history);
    computeIndicator(indicator, p, bars);
    floorLines lines = sizedLines(bars);
    floor(history, p[0], p[1], p[2], lines);
    const std::array<const std::vector<double>*, 3> computed = {&calcState.outputLine1, &calcState.outputLine2,
                                                               &calcState.outputLine3};
    for (int i = 0; i < lines.count; ++i) {
        const std::vector<double>& mine = *computed[static_cast<std::size_t>(i)];
        const std::vector<double>& expected = lines.line[static_cast<std::size_t>(i)];
        if (mine.size() < static_cast<std::size_t>(bars) || mine.size() > expected.size())
            return "line " + std::to_string(i + 1) + " holds " + std::to_string(mine.size()) + " values";
        for (std::size_t t = 0; t < mine.size(); ++t)
            if (!(std::fabs(mine[t] - expected[t]) <= 1e-9 * std::max(1.0, std::fabs(expected[t]))))
                return "line " + std::to_string(i + 1) + " bar " + std::to_string(t) + ": " +
                       std::to_string(mine[t]) + " against the floor's " + std::to_string(expected[t]);
    }
    return std::nullopt;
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

// The indicator and its floor take turns, one run each per iteration, and
// each keeps its fastest run: on a loaded machine the two then see the same
// load. The counters give both in ns a bar, their ratio, and whether the
// indicator is within 1.5 times its floor or 3 ns a bar of it.
void indicatorBesideFloor(benchmark::State& state, builtinIndicator* indicator, floorLoop floor,
                          const Ticker* history)
{
    const std::optional<std::array<int, 3>> agreed = agreedParameters(state, *indicator, floor, *history);
    if (!agreed)
        return;
    const std::array<int, 3> p = *agreed;
    const int bars = barsOf(*history);
    floorLines lines = sizedLines(bars);
    const auto compute = [&] {
        computeIndicator(*indicator, p, bars);
        benchmark::DoNotOptimize(calcState.outputLine1.data());
    };
    const auto floorPass = [&] {
        floor(*history, p[0], p[1], p[2], lines);
        benchmark::DoNotOptimize(lines.line[0].data());
        benchmark::ClobberMemory();
    };
    const benchsupport::FastestPasses fastest =
        benchsupport::fastestPasses(state, compute, floorPass, [] {}, benchsupport::IterationTime::Subject);
    const double perBar = std::chrono::duration<double, std::nano>(fastest.subject).count() / bars;
    const double floorPerBar = std::chrono::duration<double, std::nano>(fastest.floor).count() / bars;
    state.counters["ns_bar"] = perBar;
    state.counters["floor_ns_bar"] = floorPerBar;
    state.counters["ratio"] = perBar / floorPerBar;
    state.counters["within"] = perBar <= std::max(1.5 * floorPerBar, floorPerBar + 3.0) ? 1 : 0;
}

bool registerEveryIndicator()
{
    static const indicatorRegistry registry;
    static const std::array<Ticker, historySizes.size()> histories = {
        kestrova::test::randomHistory(historySizes[0], 1), kestrova::test::randomHistory(historySizes[1], 1)};
    for (const auto& object : registry.indicators()) {
        const std::string& name = object->catalogueRow().displayName;
        const auto floor = floorLoops().find(name);
        for (const Ticker& history : histories) {
            const std::string sized = name + "/" + std::to_string(barsOf(history));
            if (floor == floorLoops().end()) {
                benchmark::RegisterBenchmark(sized.c_str(), [](benchmark::State& state) {
                    state.SkipWithError("has no floor loop");
                });
                continue;
            }
            benchmark::RegisterBenchmark(sized.c_str(), indicatorBesideFloor, object.get(), floor->second, &history)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}

const bool registered = registerEveryIndicator();

} // namespace
