#pragma once
// The floor of each built-in indicator and band overlay: a plain batch loop
// over the history's arrays that computes the formula into storage sized
// once, outside the timed call, with no bar-at-a-time protocol, no shared
// state and no virtual call. The benchmark times each indicator and overlay
// against its floor after checking once that both give the same lines.

#include "database/ticker.h"

#include <map>
#include <string>
#include <vector>

// The storage a floor writes, each array sized to the history (and one more)
// before the loop runs: the lines, of which `count` are compared (the others
// are not), and working arrays for the formulas that keep a per-bar term.
struct floorLines {
    std::vector<double> line[3];
    int count = 1;
    std::vector<double> work[3];
    std::vector<long> queue[2]; // bar numbers, for the monotonic queues of window extremes
};

using floorLoop = void (*)(const Ticker& history, int p1, int p2, int p3, floorLines& out);

// One floor per display name of the catalogue.
const std::map<std::string, floorLoop>& floorLoops();

// A band overlay's floor fills the upper, middle and lower line, in that order.
using bandFloorLoop = void (*)(const Ticker& history, int period, bool smoothed, double width, floorLines& out);

// One floor per band overlay, by the name the main dialog lists it under.
const std::map<std::string, bandFloorLoop>& bandFloorLoops();
