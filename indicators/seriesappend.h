#pragma once
// Appending one value to a series in a per-bar step. The growth of a full
// series is kept out of line: inlined, it made every per-bar step save and
// restore six registers around a path that a run with reserved series never
// takes, so the step is now a compare, a store and an increment.

#include <vector>

// Appends value to a series whose storage is full.
[[gnu::noinline, gnu::cold]] void appendGrowing(std::vector<double>& series, double value);

[[gnu::always_inline]] inline void appendValue(std::vector<double>& series, double value)
{
    if (series.size() != series.capacity()) [[likely]]
        series.push_back(value);
    else
        appendGrowing(series, value);
}
