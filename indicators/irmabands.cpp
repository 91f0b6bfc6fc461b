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

void irmaBands::computeBands(int period, bool smoothed)
{
    const int n = clampedPeriod(period);
    const int i = calcState.currentBar;
    const auto midpoint = [this](int bar) {
        const auto b = static_cast<std::size_t>(bar);
        return (high[b] + low[b]) * 0.5;
    };
    const auto range = [this](int bar) {
        const auto b = static_cast<std::size_t>(bar);
        return high[b] - low[b];
    };

    if (i == 0) {
        appendBands(0.0, 0.0, 0.0);
        barRangeSum = range(0);
        midpointSum = midpoint(0);
        return;
    }
    midpointSum += midpoint(i);
    barRangeSum += range(i);
    if (i >= n) {
        midpointSum -= midpoint(i - n);
        barRangeSum -= range(i - n);
    }
    // While fewer than n bars are summed the smoothed middle is still divided by n.
    const double middle = smoothed ? midpointSum / n : close[static_cast<std::size_t>(i)];
    const double distance = calcState.bandWidth * barRangeSum / n;
    appendBands(distance + middle, middle, middle - distance);
}
