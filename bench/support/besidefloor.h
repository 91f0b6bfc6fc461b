#pragma once
// Times a subject beside its floor in the same run: each iteration runs the
// subject, then the floor, each on its own clock, and the benchmark reports
// the fastest pass of each (milliseconds) and their ratio, so a loaded machine
// slows both sides of the ratio alike.

#include <algorithm>
#include <chrono>
#include <limits>

#include <benchmark/benchmark.h>

namespace benchsupport {

// between() runs untimed after each pair of passes (a subject that leaves a
// window behind closes it there).
template <class Subject, class Floor, class Between>
void timeBesideFloor(benchmark::State& state, Subject&& subject, Floor&& floor, Between&& between)
{
    using clock = std::chrono::steady_clock;
    const auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double best = std::numeric_limits<double>::infinity(), bestFloor = best;
    for (auto _ : state) {
        const auto start = clock::now();
        subject();
        const auto middle = clock::now();
        floor();
        const auto end = clock::now();
        best = std::min(best, ms(middle - start));
        bestFloor = std::min(bestFloor, ms(end - middle));
        state.PauseTiming();
        between();
        state.ResumeTiming();
    }
    state.counters["ms"] = best;
    state.counters["floor_ms"] = bestFloor;
    state.counters["ratio"] = best / bestFloor;
}

template <class Subject, class Floor>
void timeBesideFloor(benchmark::State& state, Subject&& subject, Floor&& floor)
{
    timeBesideFloor(state, subject, floor, [] {});
}

} // namespace benchsupport
