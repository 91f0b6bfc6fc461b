#pragma once
// Line arithmetic of the series renderers.

#include <vector>

// Orders a and b (a < b) and sets slope = (v[a] - v[b]) / (a - b). When a == b
// nothing is written.
void trendSlope(const std::vector<int>& v, int& a, int& b, double& slope);

// Least-squares line of v[i] against i over the indices between lo and hi
// (either order). With a single index the line is flat through its value.
void leastSquares(const std::vector<int>& v, int lo, int hi, double& slope, double& intercept);
