#pragma once
// One symbol's loaded quote history, oldest bar first.
//
// Loading appends: a record adds one date, and for each value field either its
// value (prices divided by the split factor, volume multiplied by it) or, when
// the field is empty, clears that field's flag. A series whose flag is false no
// longer lines up with `date` and must not be used.

#include <cstdint>
#include <vector>

struct Ticker {
    std::vector<std::int32_t> date; // yyyymmdd, ascending
    std::vector<double> open;
    std::vector<double> high;
    std::vector<double> low;
    std::vector<double> close;
    std::vector<double> volume;
    bool hasOpen = true;
    bool hasHigh = true;
    bool hasLow = true;
    bool hasClose = true;
    bool hasVolume = true;
};
