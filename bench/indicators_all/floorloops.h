#pragma once
// The floor of each built-in indicator: a plain batch loop over the history's
// arrays that computes the indicator's formula into storage sized once, with
// no bar-at-a-time protocol, no shared state and no virtual call. The
// benchmark times each indicator against its floor after checking once that
// both give the same lines.

#include "database/ticker.h"

#include <map>
#include <string>
#include <vector>

// The lines a floor computes, each sized to the history before the loop runs;
// `count` says how many of them it fills (the others are not compared).
struct floorLines {
    std::vector<double> line[3];
    int count = 1;
};

using floorLoop = void (*)(const Ticker& history, int p1, int p2, int p3, floorLines& out);

// One floor per display name of the catalogue.
const std::map<std::string, floorLoop>& floorLoops();
