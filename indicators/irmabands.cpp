#include "indicators/bandoverlays.h"

#include "database/ticker.h"

namespace {
double midpointSum = 0.0; // (high + low) / 2 of the window ending at the current bar
double barRangeSum = 0.0; // high - low of the same window
} // namespace

bool irmaBands::hasRequiredData(const Ticker& ticker) const
{
    return ticker.hasHigh && ticker.hasLow && ticker.hasClose;
}

void irmaBands::computeBlock(int first, int count, int n, bool smoothed)
{
    const bandLines lines = blockLines();
    const auto midpoint = [this](int bar) {
        const auto b = static_cast<std::size_t>(bar);
        return (high[b] + low[b]) * 0.5;
    };
    const auto range = [this](int bar) {
        const auto b = static_cast<std::size_t>(bar);
        return high[b] - low[b];
    };
    // The running sums in registers through the block.
    double midpoints = midpointSum;
    double ranges = barRangeSum;
    const double width = calcState.bandWidth;
    for (int b = 0; b < count; ++b) {
        const int i = first + b;
        if (i == 0) {
            lines.file(b, 0.0, 0.0, 0.0);
            ranges = range(0);
            midpoints = midpoint(0);
            continue;
        }
        midpoints += midpoint(i);
        ranges += range(i);
        if (i >= n) {
            midpoints -= midpoint(i - n);
            ranges -= range(i - n);
        }
        // While fewer than n bars are summed the smoothed middle is still divided by n.
        const double middle = smoothed ? midpoints / n : close[static_cast<std::size_t>(i)];
        const double distance = width * ranges / n;
        lines.file(b, distance + middle, middle, middle - distance);
    }
    midpointSum = midpoints;
    barRangeSum = ranges;
}
