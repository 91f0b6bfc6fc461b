#pragma once
// A built-in indicator worked out a block of bars ahead (barsahead.h), whose
// per-bar call is written once, here. The call that starts a block fills it
// in one loop, with the running state in registers, and appends the whole
// block to the output series at once; the calls of the other bars of the
// block find their values appended already and return. A per-bar append
// cost more than most formulas: each one loads the end of its series that
// the previous bar's append stored, a chain from bar to bar.
//
// So while a run is under way the output series may hold up to a block of
// bars beyond the current one; when the run has visited every bar they hold
// exactly what appends bar by bar would have left. Nothing reads them before.
//
// The block is a static of each indicator class (the template's first
// argument), like the running sums of the other indicators: objects keep only
// the base's members, and one computation runs at a time.

#include "indicators/barsahead.h"
#include "indicators/builtinindicator.h"

#include <array>
#include <cstddef>
#include <vector>

template <class Indicator, std::size_t lineCount> class blockIndicator : public builtinIndicator {
    static_assert(lineCount >= 1 && lineCount <= 3);

public:
    using builtinIndicator::builtinIndicator;

    void computeBar(int p1, int p2, int p3) final
    {
        // A tail call: a call with a return here made every bar's call save
        // and restore the registers the path after it keeps.
        if (!appendedAhead(calcState.currentBar)) [[unlikely]]
            return startBlock(p1, p2, p3);
    }

protected:
    // Files the values of bars first to first + count - 1 in blockLine(0) to
    // blockLine(lineCount - 1), the first bar's first. Bar 0 restarts the run;
    // any other first bar continues where the previous block ended. The
    // parameters are the per-bar call's, not clamped. An indicator of one
    // line appends 0 to the second line on every bar.
    virtual void computeBlock(int first, int count, int p1, int p2, int p3) = 0;

    static double* blockLine(std::size_t i) { return ahead.line(i); }

private:
    // Starts the block at the current bar and appends its values.
    [[gnu::noinline]] void startBlock(int p1, int p2, int p3)
    {
        const int count = ahead.startAt(calcState.currentBar, historyBars());
        computeBlock(calcState.currentBar, count, p1, p2, p3);
        markAppendedThrough(calcState.currentBar + count - 1);
        const std::array<std::vector<double>*, 3> outputs = {&calcState.outputLine1, &calcState.outputLine2,
                                                            &calcState.outputLine3};
        for (std::size_t i = 0; i < lineCount; ++i)
            ahead.appendTo(*outputs[i], i);
        if constexpr (lineCount == 1)
            calcState.outputLine2.insert(calcState.outputLine2.end(), static_cast<std::size_t>(count), 0.0);
    }

    static inline barsAhead<lineCount> ahead;
};
