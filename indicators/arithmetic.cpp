#include "indicators/arithmetic.h"

#include "indicators/safedivide.h"
#include "indicators/slidingextreme.h"
#include "indicators/seriesappend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

arithmeticInstance bandArithmetic;
arithmeticInstance indicatorArithmetic;

averagedOscillators::chaikinState averagedOscillators::chaikin;
averagedOscillators::percentState averagedOscillators::percent;
averagedOscillators::triggerState averagedOscillators::trigger;

namespace {

// State of the routines that exist once; restarted by their reset flags.

struct verticalHorizontalState {
    double absoluteChangeSum = 0.0;
    slidingMax highestClose;
    slidingMin lowestClose;
} verticalHorizontal;

struct easeState {
    double sum = 0.0;          // of the last `averaging` terms
    std::vector<double> terms; // one per bar, 0 up to bar `span`
} ease;

} // namespace

void verticalHorizontalFilters(int first, int count, priceSeries close, int period, bool reset, double* filters)
{
    verticalHorizontalState& s = verticalHorizontal;
    if (count < 1)
        return;
    int i = 0;
    if (reset) {
        s.absoluteChangeSum = 0.0;
        // A window needs at least one bar.
        if (period >= 1) {
            s.highestClose.restart(close.size());
            s.lowestClose.restart(close.size());
            slidingMax::cursor highest = s.highestClose.ends();
            slidingMin::cursor lowest = s.lowestClose.ends();
            highest.next(close, first, period);
            lowest.next(close, first, period);
            s.highestClose.keep(highest);
            s.lowestClose.keep(lowest);
        }
        filters[i++] = 0.0;
    }
    if (period < 1) {
        std::fill(filters + i, filters + count, 0.0);
        return;
    }
    // The sum and the queues' ends run in registers through the bars.
    double absoluteChangeSum = s.absoluteChangeSum;
    slidingMax::cursor highest = s.highestClose.ends();
    slidingMin::cursor lowest = s.lowestClose.ends();
    const auto at = [&](int b) { return close[static_cast<std::size_t>(b)]; };
    for (; i < count; ++i) {
        const int bar = first + i;
        filters[i] = 0.0;
        // Bar 0 has no change.
        if (bar < 1)
            continue;
        absoluteChangeSum += std::fabs(at(bar) - at(bar - 1));
        const double highestClose = highest.next(close, bar, period);
        const double lowestClose = lowest.next(close, bar, period);
        if (bar <= period)
            continue;
        absoluteChangeSum -= std::fabs(at(bar - period) - at(bar - period - 1));
        filters[i] = safeDivide(highestClose - lowestClose, absoluteChangeSum);
    }
    s.absoluteChangeSum = absoluteChangeSum;
    s.highestClose.keep(highest);
    s.lowestClose.keep(lowest);
}

double verticalHorizontalFilter(int bar, priceSeries close, int period, bool reset)
{
    double filter = 0.0;
    verticalHorizontalFilters(bar, 1, close, period, reset, &filter);
    return filter;
}

namespace {

// The extremes and the volumes of the windows of `span` bars ending at bars
// t to t + n - 1. Each window is scanned oldest first, giving its first
// highest high, first lowest low and its volumes summed oldest first, as
// three scans would. (A sliding window's queue would spare the scans of the
// extremes, but its unpredictable pops cost more than the scans, whose time
// is the chain of volume additions.) The n scans run side by side, their
// chains overlapping.
struct easeWindow {
    double highest;
    double lowest;
    double volumes;
};
template <int n>
std::array<easeWindow, n> scanEaseWindows(int t, priceSeries high, priceSeries low, priceSeries volume, int span)
{
    const auto first = static_cast<std::size_t>(t - span + 1);
    std::array<easeWindow, n> windows;
#pragma GCC unroll 4
    for (std::size_t k = 0; k < n; ++k)
        windows[k] = {high[first + k], low[first + k], 0.0};
    for (std::size_t i = first; i < first + static_cast<std::size_t>(span); ++i) {
        // Unrolled, so that the windows stay in registers.
#pragma GCC unroll 4
        for (std::size_t k = 0; k < n; ++k) {
            easeWindow& w = windows[k];
            w.highest = high[i + k] > w.highest ? high[i + k] : w.highest;
            w.lowest = low[i + k] < w.lowest ? low[i + k] : w.lowest;
            w.volumes += volume[i + k];
        }
    }
    return windows;
}

// The midpoint move of bar t over the span per box of the window's volume and range.
double easeTermOf(int t, priceSeries high, priceSeries low, int span, const easeWindow& window)
{
    const auto at = [](priceSeries s, int i) { return s[static_cast<std::size_t>(i)]; };
    const double move = (at(high, t) - at(high, t - span)) * 0.5 + (at(low, t) - at(low, t - span)) * 0.5;
    const double box = safeDivide(window.volumes, window.highest - window.lowest) * 0.01;
    return safeDivide(move, box);
}

double easeTerm(int t, priceSeries high, priceSeries low, priceSeries volume, int span)
{
    return easeTermOf(t, high, low, span, scanEaseWindows<1>(t, high, low, volume, span)[0]);
}

} // namespace

double easeOfMovement(int bar, priceSeries high, priceSeries low, priceSeries volume, int span, int averaging,
                      bool reset)
{
    easeState& s = ease;
    if (reset) {
        s.terms.clear();
        s.terms.reserve(high.size());
    }
    // A term needs a span of at least one bar; the average needs at least one term.
    if (reset || bar <= span || span < 1 || averaging < 1) {
        s.sum = 0.0;
        appendValue(s.terms, 0.0);
        return 0.0;
    }
    // Each term is worked out once, when its bar comes, and read again when it leaves the average.
    appendValue(s.terms, easeTerm(bar, high, low, volume, span));
    s.sum += s.terms.back();
    if (bar - averaging > span)
        s.sum -= s.terms[static_cast<std::size_t>(bar - averaging)];
    return safeDivide(s.sum, averaging);
}

void easeOfMovementTerms(int first, int count, priceSeries high, priceSeries low, priceSeries volume, int span,
                         double* terms)
{
    constexpr int together = 4;
    int i = 0;
    for (; i + together <= count; i += together) {
        const std::array<easeWindow, together> windows = scanEaseWindows<together>(first + i, high, low, volume, span);
        for (int k = 0; k < together; ++k)
            terms[i + k] = easeTermOf(first + i + k, high, low, span, windows[static_cast<std::size_t>(k)]);
    }
    for (; i < count; ++i)
        terms[i] = easeTerm(first + i, high, low, volume, span);
}

double computeMoneyFlowIndex(int bar, priceSeries high, priceSeries low, priceSeries close, priceSeries volume,
                             int period)
{
    if (bar <= period)
        return 0.0;
    const auto typical = [&](int t) {
        const auto i = static_cast<std::size_t>(t);
        return typicalPrice(high[i], low[i], close[i]);
    };
    double positiveFlow = 0.0;
    double negativeFlow = 0.0;
    for (int k = 0; k <= period; ++k) {
        const int t = bar - k;
        const double price = typical(t);
        if (price > typical(t - 1))
            positiveFlow += price * volume[static_cast<std::size_t>(t)];
        else
            negativeFlow += price * volume[static_cast<std::size_t>(t)];
    }
    return moneyFlowIndexOfFlows(positiveFlow, negativeFlow);
}

