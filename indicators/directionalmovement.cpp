// Wilder's directional movement (+DI, -DI and ADX) and the ADXR, its average
// with the ADX one period earlier. Both run the same per-bar steps on their own
// movement sums and ADX, with the indicators' true-range sum.

#include "indicators/directionalindicators.h"

#include "indicators/arithmetic.h"
#include "indicators/branchfree.h"
#include "indicators/safedivide.h"
#include "indicators/seriesappend.h"

#include <cmath>
#include <vector>

namespace {

// A true-range sum below this gives no directional indexes.
constexpr double smallestTrueRange = 0.00001;

struct directionalLines {
    double plusIndex = 0.0;
    double minusIndex = 0.0;
    double averageIndex = 0.0; // ADX
};

class wilderDirection {
public:
    void restart() { *this = wilderDirection{}; }

    // Bar t >= 1, after the true-range sum of the bar. (Always inlined: both
    // indicators call it on every bar.)
    [[gnu::always_inline]] directionalLines step(int t, int period, double trueRangeSum,
                                                 const std::vector<double>& high, const std::vector<double>& low)
    {
        const double up = high[t] - high[t - 1];
        const double down = low[t - 1] - low[t];
        // The larger move wins; a tie goes to the minus side.
        const bool plusWins = (up > 0.0) & (up > down);
        const double plusMove = pickWithoutBranch(plusWins, up, 0.0);
        const double minusMove = pickWithoutBranch(!plusWins & (down > 0.0), down, 0.0);

        if (t < period) {
            plusSum_ += plusMove;
            minusSum_ += minusMove;
        } else {
            plusSum_ = plusSum_ - plusSum_ / period + plusMove;
            minusSum_ = minusSum_ - minusSum_ / period + minusMove;
        }

        directionalLines lines;
        if (trueRangeSum >= smallestTrueRange) {
            lines.plusIndex = plusSum_ / trueRangeSum * 100.0;
            lines.minusIndex = minusSum_ / trueRangeSum * 100.0;
        }
        // No directional index on either side gives no movement index.
        const double movementIndex =
            safeDivide(std::fabs(lines.plusIndex - lines.minusIndex), lines.plusIndex + lines.minusIndex) * 100.0;

        // The first p1 movement indexes build up their mean, then Wilder smooths it.
        if (t >= period && t - period < period)
            average_ += movementIndex / period;
        else if (t - period >= period)
            average_ = ((period - 1) * average_ + movementIndex) / period;
        lines.averageIndex = average_;
        return lines;
    }

private:
    double plusSum_ = 0.0;
    double minusSum_ = 0.0;
    double average_ = 0.0;
};

wilderDirection movement;      // directionalMovement
wilderDirection adxrMovement;  // ADXR
std::vector<double> adxHistory; // ADXR: the ADX of every bar from p1 on

} // namespace

void directionalMovement::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    trueRangeWilderRoutine trueRanges = indicatorArithmetic.trueRangeWilder; // in registers through the block
    wilderDirection direction = movement;
    double* plus = blockLine(0);
    double* minus = blockLine(1);
    double* average = blockLine(2);
    for (int i = 0, t = first; i < count; ++i, ++t) {
        const double trueRangeSum = trueRanges(t, p1, high, low, close);
        directionalLines shown; // zeros
        if (t == 0) {
            direction.restart();
        } else {
            const directionalLines lines = direction.step(t, p1, trueRangeSum, high, low);
            if (t - p1 >= p1)
                shown = lines;
        }
        plus[i] = shown.plusIndex;
        minus[i] = shown.minusIndex;
        average[i] = shown.averageIndex;
    }
    movement = direction;
    indicatorArithmetic.trueRangeWilder = trueRanges;
}

void ADXR::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    trueRangeWilderRoutine trueRanges = indicatorArithmetic.trueRangeWilder; // in registers through the block
    wilderDirection direction = adxrMovement;
    double* line = blockLine(0);
    for (int i = 0, t = first; i < count; ++i, ++t) {
        const double trueRangeSum = trueRanges(t, p1, high, low, close);
        if (t == 0) {
            direction.restart();
            adxHistory.assign(1, 0.0);
            adxHistory.reserve(high.size());
            line[i] = 0.0;
            continue;
        }
        const directionalLines lines = direction.step(t, p1, trueRangeSum, high, low);
        if (t >= p1)
            appendValue(adxHistory, lines.averageIndex);
        if (t - p1 < p1) {
            line[i] = 0.0;
            continue;
        }
        // The ADX of bar t and that of bar t - p1.
        const double earlier = adxHistory[adxHistory.size() - p1 - 1];
        line[i] = (adxHistory.back() + earlier) * 0.5;
    }
    adxrMovement = direction;
    indicatorArithmetic.trueRangeWilder = trueRanges;
}
