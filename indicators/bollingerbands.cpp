#include "indicators/arithmetic.h"
#include "indicators/bandoverlays.h"

#include "database/ticker.h"

namespace {
double closeSum = 0.0; // the closes of the window ending at the current bar
}

bool bollingerBands::hasRequiredData(const Ticker& ticker) const
{
    return ticker.hasClose;
}

void bollingerBands::computeBands(int period, bool smoothed)
{
    const int n = clampedPeriod(period);
    const int i = calcState.currentBar;
    const auto at = [this](int bar) { return close[static_cast<std::size_t>(bar)]; };

    if (i == 0) {
        bandArithmetic.movingStdDev(at(0), 0.0, n, true);
        closeSum = at(0);
        appendBands(0.0, 0.0, 0.0);
        return;
    }
    double deviation;
    if (i < n) {
        deviation = bandArithmetic.movingStdDev(at(i), 0.0, n, false);
        closeSum += at(i);
    } else {
        deviation = bandArithmetic.movingStdDev(at(i), at(i - n), n, false);
        closeSum += at(i) - at(i - n);
    }
    const int month = static_cast<std::size_t>(i) < dates.size() ? dates[static_cast<std::size_t>(i)] / 100 : 0;
    if (month >= startMonth && i >= n) {
        const double width = calcState.bandWidth;
        const double middle = smoothed ? closeSum / n : at(i);
        appendBands(width * deviation + middle, middle, middle - width * deviation);
    } else {
        appendBands(0.0, 0.0, 0.0);
    }
}
