// Every registered built-in indicator and every band overlay computed over
// histories of 10,000 and 100,000 bars as the Plot command's bar loop does,
// an indicator with the parameters the Plot command passes for its defaults,
// an overlay with the main dialog's default band settings, each beside its
// floor loop (the same formula as one plain loop over the arrays,
// floorloops.h). Both runs of a pair first compute their lines once and
// compare them: a floor that disagrees with its subject stops the pair.

#include "bench/indicators_all/floorloops.h"
#include "bench/support/besidefloor.h"
#include "database/ticker.h"
#include "indicators/bandoverlays.h"
#include "indicators/calculationstate.h"
#include "indicators/indicatorregistry.h"
#include "tests/indicators/plotparameters.h"
#include "tests/indicators/testhistory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr std::array<int, 2> historySizes = {10000, 100000};

// The main dialog's band settings when none are saved.
constexpr int defaultBandPeriod = 20;
constexpr bool defaultBandSmoothing = true;
constexpr double defaultBandWidth = 2.0;

int barsOf(const Ticker& history)
{
    return static_cast<int>(history.close.size());
}

// One pair to time: the engine's bar loop, which leaves its lines in
// calcState, and its floor, which fills storage sized before the timing.
struct pairToTime {
    std::function<void()> compute;
    std::array<const std::vector<double>*, 3> computed;
    std::function<void(floorLines&)> floor;
};

pairToTime indicatorPair(builtinIndicator& indicator, floorLoop floor, const Ticker& history)
{
    const std::array<int, 3> p = kestrova::test::plotDefaults(indicator.catalogueRow());
    const int bars = barsOf(history);
    return {[&indicator, p, bars] {
                calcState.clearSeries();
                for (int bar = 0; bar < bars; ++bar) {
                    calcState.currentBar = bar;
                    indicator.computeBarInTurn(p[0], p[1], p[2]);
                }
            },
            {&calcState.outputLine1, &calcState.outputLine2, &calcState.outputLine3},
            [floor, &history, p](floorLines& lines) { floor(history, p[0], p[1], p[2], lines); }};
}

pairToTime bandPair(bandOverlay& overlay, bandFloorLoop floor, const Ticker& history)
{
    const int bars = barsOf(history);
    return {[&overlay, bars] {
                calcState.clearSeries();
                calcState.bandWidth = defaultBandWidth;
                for (int bar = 0; bar < bars; ++bar) {
                    calcState.currentBar = bar;
                    overlay.computeBandsInTurn(defaultBandPeriod, defaultBandSmoothing);
                }
            },
            {&calcState.upperBand, &calcState.middleBand, &calcState.lowerBand},
            [floor, &history](floorLines& lines) {
                floor(history, defaultBandPeriod, defaultBandSmoothing, defaultBandWidth, lines);
            }};
}

floorLines sizedLines(int bars)
{
    floorLines lines;
    // One value more than bars: the parabolic stop's line is that long.
    const auto size = static_cast<std::size_t>(bars) + 1;
    for (std::vector<double>& line : lines.line)
        line.assign(size, 0.0);
    for (std::vector<double>& work : lines.work)
        work.assign(size, 0.0);
    for (std::vector<long>& queue : lines.queue)
        queue.assign(size, 0);
    return lines;
}

// The first disagreement of the floor's lines with the subject's, if any.
std::optional<std::string> disagreement(const pairToTime& pair, int bars)
{
    pair.compute();
    floorLines lines = sizedLines(bars);
    pair.floor(lines);
    for (int i = 0; i < lines.count; ++i) {
        const std::vector<double>& mine = *pair.computed[static_cast<std::size_t>(i)];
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

// The subject and its floor take turns, one run each per iteration, and each
// keeps its fastest run: on a loaded machine the two then see the same load.
// The counters give both in ns a bar, their ratio, and whether the subject is
// within 1.5 times its floor or 3 ns a bar of it.
void besideFloor(benchmark::State& state, const pairToTime& pair, int bars)
{
    if (const std::optional<std::string> wrong = disagreement(pair, bars)) {
        state.SkipWithError(("subject and floor disagree: " + *wrong).c_str());
        return;
    }
    floorLines lines = sizedLines(bars);
    const auto compute = [&] {
        pair.compute();
        benchmark::DoNotOptimize(pair.computed[0]->data());
    };
    const auto floorPass = [&] {
        pair.floor(lines);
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

const std::array<Ticker, historySizes.size()>& histories()
{
    static const std::array<Ticker, historySizes.size()> seeded = {kestrova::test::randomHistory(historySizes[0], 1),
                                                                  kestrova::test::randomHistory(historySizes[1], 1)};
    return seeded;
}

// Registers a pair for each history size; makePair(history) gives the pair,
// once its subject has loaded that history.
template <class MakePair> void registerSizes(const std::string& name, bool hasFloor, MakePair makePair)
{
    for (const Ticker& history : histories()) {
        const std::string sized = name + "/" + std::to_string(barsOf(history));
        if (!hasFloor) {
            benchmark::RegisterBenchmark(sized.c_str(), [](benchmark::State& state) {
                state.SkipWithError("has no floor loop");
            });
            continue;
        }
        benchmark::RegisterBenchmark(sized.c_str(),
                                     [makePair, &history](benchmark::State& state) {
                                         besideFloor(state, makePair(history), barsOf(history));
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

bool registerEverySubject()
{
    static const indicatorRegistry registry;
    for (const auto& object : registry.indicators()) {
        builtinIndicator* indicator = object.get();
        const std::string& name = indicator->catalogueRow().displayName;
        const auto floor = floorLoops().find(name);
        registerSizes(name, floor != floorLoops().end(), [indicator, floor](const Ticker& history) {
            indicator->loadSeries(history);
            return indicatorPair(*indicator, floor->second, history);
        });
    }
    static bollingerBands bollinger;
    static atrBands atr;
    static irmaBands irma;
    for (auto [name, overlay] : std::initializer_list<std::pair<const char*, bandOverlay*>>{
             {"Bollinger Bands", &bollinger}, {"ATR Bands", &atr}, {"IRMA Bands", &irma}}) {
        const auto floor = bandFloorLoops().find(name);
        registerSizes(name, floor != bandFloorLoops().end(), [overlay, floor](const Ticker& history) {
            overlay->loadSeries(history);
            return bandPair(*overlay, floor->second, history);
        });
    }
    return true;
}

const bool registered = registerEverySubject();

} // namespace
