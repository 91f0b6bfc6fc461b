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

void atrBands::computeBlock(int first, int count, int n, bool smoothed)
{
    const bandLines lines = blockLines();
    const auto at = [this](int bar) { return close[static_cast<std::size_t>(bar)]; };
    // The running sums in registers through the block.
    trueRangeWilderRoutine trueRangeWilder = bandArithmetic.trueRangeWilder;
    double sum = closeSum;
    const double width = calcState.bandWidth;
    for (int b = 0; b < count; ++b) {
        const int i = first + b;
        if (i == 0) {
            lines.file(b, 0.0, 0.0, 0.0);
            trueRangeWilder(0, n, high, low, close);
            sum = 0.0;
            continue;
        }
        sum += at(i - 1);
        if (i - 1 >= n)
            sum -= at(i - n - 1);
        const double trueRangeSum = trueRangeWilder(i, n, high, low, close);
        // While fewer than n closes are summed the smoothed middle is still divided by n.
        const double middle = smoothed ? sum / n : at(i - 1);
        const double distance = width * trueRangeSum / n;
        lines.file(b, distance + middle, middle, middle - distance);
    }
    bandArithmetic.trueRangeWilder = trueRangeWilder;
    closeSum = sum;
}
