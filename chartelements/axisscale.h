#pragma once
// The scale arithmetic shared by the chart axes: a value v lies at the logical
// coordinate trunc(v * scale - offset); an axis runs from 0 to its span, and
// the value axes carry a tick every 1000 logical units.

#include <string>
#include <vector>

struct AxisScale {
    int span = 1;
    int offset = 0;
    double scale = 1.0;
};

// Chooses a scale that puts the range max - min between 4000 and 10000
// logical units, with span and offset on multiples of 1000. A range below
// 1e-100, an empty or reversed range, and a range that is not finite give the
// default: span 1, offset 0, scale 1.
AxisScale chooseScale(double max, double min);

// 0, 1000, 2000, ..., span / 1000 * 1000.
std::vector<int> defaultTicks(int span);

// The value of each tick, (t + offset) / scale, rounded to thousandths and
// written with at most three decimals and no trailing zeros ("1.05", "-6").
// Worked in 64 bits, so values beyond the 32-bit thousandths still read right.
std::vector<std::string> makeTickLabels(const std::vector<int>& ticks, double scale, double offset);
