#pragma once
// The values of the bars to come, worked out a block of bars at a time. A
// per-bar step whose state runs from bar to bar through memory waits on a
// store and a load on every bar, and a branch on that state resolves late and
// mispredicts the dearer for it; run over a block of bars in one loop, the
// state stays in registers. The history is whole from bar 0, so the bars
// after the current one are there. A run restarts at bar 0 and keeps its
// parameters on every bar.
//
// blockIndicator (blockindicator.h) and blockBandOverlay (blockbands.h)
// append a block's values to their series when they start the block, and mark
// the bars after the first as appended (plotType::markAppendedThrough), so the
// bar loops skip their calls; so does the parabolic stop, whose line is one
// longer than the bars.

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

template <std::size_t lineCount> class barsAhead {
public:
    // Large enough that the loop's start and end cost little a bar, small
    // enough that the block stays in the first-level cache.
    static constexpr int blockBars = 64;

    // Starts a block at bar t of a history of `bars` bars, and returns how
    // many bars it takes (up to blockBars, none past the history's end).
    int startAt(int t, std::size_t bars)
    {
        const auto from = static_cast<std::size_t>(t);
        count_ = from < bars ? static_cast<int>(std::min<std::size_t>(blockBars, bars - from)) : 0;
        return count_;
    }

    // Where the block's loop files line i's values, the block's first bar first.
    double* line(std::size_t i) { return values_[i].data(); }

    // Appends line i's values of the block's bars to series.
    void appendTo(std::vector<double>& series, std::size_t i) const
    {
        series.insert(series.end(), values_[i].begin(), values_[i].begin() + count_);
    }

private:
    int count_ = 0;
    std::array<std::array<double, blockBars>, lineCount> values_{};
};
