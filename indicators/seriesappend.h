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

// Appends first to series a and second to series b, either of whose storage is full.
[[gnu::noinline, gnu::cold]] void appendPairGrowing(std::vector<double>& a, double first, std::vector<double>& b,
                                                    double second);

// Appends one value to each of two series. Both are tested for room at once,
// so the only call left in the step is the growth's, at its end: a call
// between the two appends made every per-bar step save a register.
[[gnu::always_inline]] inline void appendPair(std::vector<double>& a, double first, std::vector<double>& b,
                                              double second)
{
    if (a.size() != a.capacity() && b.size() != b.capacity()) [[likely]] {
        a.push_back(first);
        b.push_back(second);
    } else {
        appendPairGrowing(a, first, b, second);
    }
}
