// The positive and negative volume indexes: an index that follows the close
// only on bars whose volume rose (fell), and its simple average.

#include "indicators/volumeindicators.h"
#include "indicators/branchfree.h"
#include "indicators/seriesappend.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

struct volumeIndexState {
    std::vector<double> index; // one value per bar
    double sum = 0.0;          // the last p1 index values
};

volumeIndexState positiveState;
volumeIndexState negativeState;

// One bar of either index and its average, (0, 0) until p1 bars have passed;
// `moves` tells from today's and yesterday's volume whether the index follows
// the close on this bar.
// (A template on the comparison, so that each index inlines its own.)
template <class Moves>
[[gnu::always_inline]] inline std::pair<double, double> volumeIndexBar(volumeIndexState& state,
                                                                     const std::vector<double>& close,
                                                                     const std::vector<double>& volume, int p1,
                                                                     Moves moves)
{
    const int t = calcState.currentBar;
    if (t == 0) {
        state.index.assign(1, 1.0);
        state.index.reserve(close.size());
        state.sum = 1.0;
        return {0.0, 0.0};
    }
    const double previous = state.index[t - 1];
    // A change from a zero close has no ratio: the index stays. The volume
    // comparison follows the prices' ups and downs, so a branch on it would
    // mispredict on about every other bar: the addend is picked instead.
    const bool follows = moves(volume[t], volume[t - 1]) & (close[t - 1] != 0.0);
    const double current =
        previous + pickWithoutBranch(follows, (close[t] / close[t - 1] - 1.0) * previous, addsNothing);
    appendValue(state.index, current);
    state.sum += current;
    if (t < p1)
        return {0.0, 0.0};
    state.sum -= state.index[t - p1];
    return {current, state.sum / p1};
}

} // namespace

void positiveVolumeIndex::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const auto [index, average] = volumeIndexBar(positiveState, close, volume, p1,
                                                 std::greater<>{});
    pushOutput2(index, average);
}

void negativeVolumeIndex::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const auto [index, average] = volumeIndexBar(negativeState, close, volume, p1,
                                                 std::less<>{});
    pushOutput2(index, average);
}
