// The positive and negative volume indexes: an index that follows the close
// only on bars whose volume rose (fell), and its simple average.

#include "indicators/volumeindicators.h"
#include "indicators/branchfree.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Where a block ends, the next one starts.
struct volumeIndexState {
    std::vector<double> index; // one value per bar
    double sum = 0.0;          // the last p1 index values
};

volumeIndexState positiveState;
volumeIndexState negativeState;

// Bars first to first + count - 1 of either index and its average, (0, 0)
// until p1 bars have passed; `moves` tells from today's and yesterday's
// volume whether the index follows the close on this bar.
// (A template on the comparison, so that each index inlines its own.)
template <class Moves>
void volumeIndexBlock(volumeIndexState& state, const std::vector<double>& close, const std::vector<double>& volume,
                      int p1, int first, int count, double* indexLine, double* averageLine, Moves moves)
{
    if (count == 0)
        return;
    int i = 0;
    if (first == 0) {
        state.index.assign(1, 1.0);
        state.index.reserve(close.size());
        state.sum = 1.0;
        indexLine[0] = averageLine[0] = 0.0;
        i = 1;
    }
    // The index and the sum run in registers through the block, and the
    // block's index values are filed in place.
    state.index.resize(static_cast<std::size_t>(first) + static_cast<std::size_t>(count));
    double* index = state.index.data();
    double previous = index[first + i - 1];
    double sum = state.sum;
    for (; i < count; ++i) {
        const int t = first + i;
        // A change from a zero close has no ratio: the index stays. The volume
        // comparison follows the prices' ups and downs, so a branch on it would
        // mispredict on about every other bar: the change's factor is picked
        // instead, off the index's chain. A bar that does not follow then adds
        // -0.0 x previous, a zero of the sign that leaves the index (never
        // -0.0) as it is; only an index grown infinite needs its own path.
        const bool follows = moves(volume[t], volume[t - 1]) & (close[t - 1] != 0.0);
        const double factor = pickWithoutBranch(follows, close[t] / close[t - 1] - 1.0, addsNothing);
        double current = previous + factor * previous;
        if (std::isinf(previous)) [[unlikely]]
            current = follows ? current : previous;
        index[t] = current;
        previous = current;
        sum += current;
        if (t < p1) {
            indexLine[i] = averageLine[i] = 0.0;
            continue;
        }
        sum -= index[t - p1];
        indexLine[i] = current;
        averageLine[i] = sum / p1;
    }
    state.sum = sum;
}

} // namespace

void positiveVolumeIndex::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    volumeIndexBlock(positiveState, close, volume, p1, first, count, blockLine(0), blockLine(1), std::greater<>{});
}

void negativeVolumeIndex::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    volumeIndexBlock(negativeState, close, volume, p1, first, count, blockLine(0), blockLine(1), std::less<>{});
}
