/*
 * Fills Bollinger band values a block of bars at a time: the middle line is the close or the
 * n-close average, and the outer lines lie bandWidth sample deviations of the last n closes away.
 * The deviation's sums and the close sum carry across blocks through bandArithmetic and closeSum,
 * and bar 0 restarts both.
 */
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

void bollingerBands::computeBlock(int first, int count, int n, bool smoothed)
{
    const bandLines lines = blockLines();
    const auto at = [this](int bar) { return close[static_cast<std::size_t>(bar)]; };
    // The running sums in registers through the block.
    movingStdDevRoutine movingStdDev = bandArithmetic.movingStdDev;
    double sum = closeSum;
    const double width = calcState.bandWidth;
    for (int b = 0; b < count; ++b) {
        const int i = first + b;
        if (i == 0) {
            // The reset flag clears the routine's sums before the first close enters.
            movingStdDev(at(0), 0.0, n, true);
            sum = at(0);
            lines.file(b, 0.0, 0.0, 0.0);
            continue;
        }
        double deviation;
        if (i < n) {
            deviation = movingStdDev(at(i), 0.0, n, false);
            sum += at(i);
        } else {
            // From bar n on, close i - n leaves the window, so the sum and the deviation both
            // cover exactly n closes.
            deviation = movingStdDev(at(i), at(i - n), n, false);
            sum += at(i) - at(i - n);
        }
        // Bars beyond the dates get month 0.
        const int month = static_cast<std::size_t>(i) < dates.size() ? dates[static_cast<std::size_t>(i)] / 100 : 0;
        // Bars before bar n or before startMonth are filed as 0 on all three lines.
        if (month >= startMonth && i >= n) {
            const double middle = smoothed ? sum / n : at(i);
            lines.file(b, width * deviation + middle, middle, middle - width * deviation);
        } else {
            lines.file(b, 0.0, 0.0, 0.0);
        }
    }
    // Written back so that the next block continues these sums.
    bandArithmetic.movingStdDev = movingStdDev;
    closeSum = sum;
}
