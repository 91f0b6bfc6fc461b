#include "indicators/arithmetic.h"
#include "indicators/bandoverlays.h"

#include "database/ticker.h"

namespace {
double closeSum = 0.0; // the closes of the window before the current bar
}

bool atrBands::hasRequiredData(const Ticker& ticker) const
{
    return ticker.hasHigh && ticker.hasLow && ticker.hasClose;
}

void atrBands::computeBands(int period, bool smoothed)
{
    const int n = clampedPeriod(period);
    const int i = calcState.currentBar;
    const auto at = [this](int bar) { return close[static_cast<std::size_t>(bar)]; };

    if (i == 0) {
        appendBands(0.0, 0.0, 0.0);
        bandArithmetic.trueRangeWilder(0, n, high, low, close);
        closeSum = 0.0;
        return;
    }
    closeSum += at(i - 1);
    if (i - 1 >= n)
        closeSum -= at(i - n - 1);
    const double trueRangeSum = bandArithmetic.trueRangeWilder(i, n, high, low, close);
    // While fewer than n closes are summed the smoothed middle is still divided by n.
    const double middle = smoothed ? closeSum / n : at(i - 1);
    const double distance = calcState.bandWidth * trueRangeSum / n;
    appendBands(distance + middle, middle, middle - distance);
}
