#pragma once
// The largest and the smallest value of a stretch of bars, for the ranges of
// the price and indicator axes. A NaN value widens nothing.

#include <vector>

// The largest of `bound` and values[from..to], as far as the vector reaches.
double largestOf(const std::vector<double>& values, int from, int to, double bound);
// The smallest of `bound` and values[from..to], as far as the vector reaches.
double smallestOf(const std::vector<double>& values, int from, int to, double bound);
