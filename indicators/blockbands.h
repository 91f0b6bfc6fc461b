#pragma once
// A band overlay worked out a block of bars ahead (barsahead.h), as
// blockIndicator does for the indicators: the call that starts a block fills
// the upper, middle and lower values of its bars in one loop, with the
// running sums in registers, and appends the whole block to the band series
// at once; the calls of the other bars of the block find their values
// appended already and return.
//
// So while a run is under way the band series may hold up to a block of bars
// beyond the current one; when the run has visited every bar they hold exactly
// what appends bar by bar would have left. Nothing reads them before.
//
// The block is a static of each overlay class (the template's argument), like
// the overlay's running sums: one computation runs at a time.

#include "indicators/bandoverlay.h"
#include "indicators/barsahead.h"

#include <cstddef>

template <class Overlay> class blockBandOverlay : public bandOverlay {
public:
    void computeBands(int period, bool smoothed) final
    {
        // A tail call, as in blockIndicator::computeBar.
        if (!appendedAhead(calcState.currentBar)) [[unlikely]]
            return startBlock(period, smoothed);
    }

protected:
    // Where a block's loop files the band values, the block's first bar first.
    struct bandLines {
        double* upper;
        double* middle;
        double* lower;

        // Files the values of the block's bar b.
        void file(int b, double upperValue, double middleValue, double lowerValue) const
        {
            upper[b] = upperValue;
            middle[b] = middleValue;
            lower[b] = lowerValue;
        }
    };

    // Files the bands of bars first to first + count - 1 in blockLines(). Bar
    // 0 restarts the run; any other first bar continues where the previous
    // block ended. The period is clamped already.
    virtual void computeBlock(int first, int count, int period, bool smoothed) = 0;

    static bandLines blockLines() { return {ahead.line(0), ahead.line(1), ahead.line(2)}; }

private:
    // Starts the block at the current bar and appends its values.
    [[gnu::noinline]] void startBlock(int period, bool smoothed)
    {
        const int count = ahead.startAt(calcState.currentBar, historyBars());
        computeBlock(calcState.currentBar, count, clampedPeriod(period), smoothed);
        markAppendedThrough(calcState.currentBar + count - 1);
        ahead.appendTo(calcState.upperBand, 0);
        ahead.appendTo(calcState.middleBand, 1);
        ahead.appendTo(calcState.lowerBand, 2);
    }

    static inline barsAhead<3> ahead;
};
