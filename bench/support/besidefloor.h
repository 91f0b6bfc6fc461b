#pragma once
// Times a subject beside its floor in the same run: each iteration runs the
// subject, then the floor, each on its own clock, and the benchmark reports
// the fastest pass of each and their ratio, so a loaded machine slows both
// sides of the ratio alike.

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

namespace benchsupport {

using clock = std::chrono::steady_clock;

struct FastestPasses {
    clock::duration subject = clock::duration::max();
    clock::duration floor = clock::duration::max();
};

// Whose time an iteration is: the benchmark's own clock's (the pair's, less
// between()), or the subject's alone (a benchmark registered with UseManualTime).
enum class IterationTime { Automatic, Subject };

// The pair's passes, between() run untimed after each pair (a subject that
// leaves a window behind closes it there).
template <class Subject, class Floor, class Between>
FastestPasses fastestPasses(benchmark::State& state, Subject&& subject, Floor&& floor, Between&& between,
                            IterationTime time = IterationTime::Automatic)
{
    FastestPasses fastest;
    for (auto _ : state) {
        const auto start = clock::now();
        subject();
        const auto middle = clock::now();
        floor();
        const auto end = clock::now();
        fastest.subject = std::min(fastest.subject, middle - start);
        fastest.floor = std::min(fastest.floor, end - middle);
        if (time == IterationTime::Subject) {
            state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
            between();
        } else {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
    }
    return fastest;
}

// The fastest passes in milliseconds, "ms" and "floor_ms", and their "ratio".
inline void reportMilliseconds(benchmark::State& state, const FastestPasses& fastest)
{
    const auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["ms"] = ms(fastest.subject);
    state.counters["floor_ms"] = ms(fastest.floor);
    state.counters["ratio"] = ms(fastest.subject) / ms(fastest.floor);
}

template <class Subject, class Floor, class Between>
void timeBesideFloor(benchmark::State& state, Subject&& subject, Floor&& floor, Between&& between)
{
    reportMilliseconds(state, fastestPasses(state, subject, floor, between));
}

template <class Subject, class Floor>
void timeBesideFloor(benchmark::State& state, Subject&& subject, Floor&& floor)
{
    timeBesideFloor(state, subject, floor, [] {});
}

} // namespace benchsupport
