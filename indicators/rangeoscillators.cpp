#include "indicators/rangeoscillators.h"

#include "indicators/arithmetic.h"
#include "indicators/branchfree.h"
#include "indicators/safedivide.h"
#include "indicators/seriesappend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Wilder's averages of the up and down changes.
double upAverage = 0.0;
double downAverage = 0.0;

// windowHighLow for the bars to come, four bars at a time: each window is
// still scanned oldest first, but the four scans run side by side, so that
// their chains of comparisons overlap, which the stochastic's other work on
// each bar keeps the processor from doing across calls. The history is whole
// from bar 0, so the bars after the current one are there.
class windowHighLowAhead {
public:
    // Forgets the windows of the last run: a run calls it at bar 0.
    void restart() { count_ = 0; }

    // The window of `period` bars ending at bar t (of the bars so far before
    // bar period - 1), for bars in increasing order.
    highLow at(priceSeries high, priceSeries low, int t, int period)
    {
        if (t >= first_ && t - first_ < count_)
            return ranges_[static_cast<std::size_t>(t - first_)];
        const int first = t - period + 1;
        if (first < 0 || static_cast<std::size_t>(t) + ranges_.size() > high.size())
            return windowHighLow(high, low, std::max(first, 0), t);
        scanFour(high, low, first, period);
        first_ = t;
        count_ = static_cast<int>(ranges_.size());
        return ranges_[0];
    }

private:
    void scanFour(priceSeries high, priceSeries low, int first, int period)
    {
        const double* h = high.data() + first;
        const double* l = low.data() + first;
        highLow r0{h[0], l[0]}, r1{h[1], l[1]}, r2{h[2], l[2]}, r3{h[3], l[3]};
        const auto take = [](highLow& r, double hi, double lo) {
            r.highest = hi > r.highest ? hi : r.highest;
            r.lowest = lo < r.lowest ? lo : r.lowest;
        };
        for (int i = 1; i < period; ++i) {
            take(r0, h[i], l[i]);
            take(r1, h[i + 1], l[i + 1]);
            take(r2, h[i + 2], l[i + 2]);
            take(r3, h[i + 3], l[i + 3]);
        }
        ranges_ = {r0, r1, r2, r3};
    }

    int first_ = 0;
    int count_ = 0;
    std::array<highLow, 4> ranges_{};
};

struct stochasticState {
    std::vector<double> kValues; // %K, one per bar
    double kSum = 0.0;           // of the last `averaging` %K values
    // Per bar: the close above the window's lowest low, and the window's
    // range (highest high less lowest low), the terms %K sums.
    std::vector<double> aboveLowest;
    std::vector<double> ranges;
    windowHighLowAhead windows;
} stochasticRun;

// The flows of the money flow index, one pair a bar: the rising side's flow
// and the other side's, the side a bar is not on holding -0.0. Adding -0.0
// leaves a sum as it is, so the pairs of a window summed newest first give
// each side's sum to the last bit, two sides in one vector addition a bar
// and no branch on whether the price rose.
//
// A window's sum is a chain of additions as long as the window. The history
// is whole from bar 0, so the flows of every bar are filed then, and the
// windows of a few bars are summed together, their chains side by side,
// each still in its own order.
using flowPair = double __attribute__((vector_size(16)));
constexpr int kBarsSummedTogether = 4;
struct moneyFlowState {
    std::vector<flowPair> flows; // one per bar, and room for the last bars' neighbours
} moneyFlowRun;

void fileFlows(moneyFlowState& s, priceSeries high, priceSeries low, priceSeries close, priceSeries volume)
{
    s.flows.assign(close.size() + kBarsSummedTogether, flowPair{addsNothing, addsNothing});
    double previous = close.empty() ? 0.0 : typicalPrice(high[0], low[0], close[0]);
    for (std::size_t t = 1; t < close.size(); ++t) {
        const double typical = typicalPrice(high[t], low[t], close[t]);
        const double flow = typical * volume[t];
        const bool rises = typical > previous;
        s.flows[t] = flowPair{pickWithoutBranch(rises, flow, addsNothing), pickWithoutBranch(rises, addsNothing, flow)};
        previous = typical;
    }
}

// The indexes of bars first to first + count - 1 (count up to 4), each over
// bars t - period to t, into indexes[0] to indexes[count - 1].
void sumWindows(const moneyFlowState& s, int first, int period, double* indexes, int count)
{
    static_assert(kBarsSummedTogether == 4, "four sums, each in a register");
    flowPair sum0{0.0, 0.0}, sum1{0.0, 0.0}, sum2{0.0, 0.0}, sum3{0.0, 0.0};
    const flowPair* newest = s.flows.data() + first;
    for (int k = 0; k <= period; ++k) {
        sum0 += newest[-k];
        sum1 += newest[1 - k];
        sum2 += newest[2 - k];
        sum3 += newest[3 - k];
    }
    const std::array<flowPair, kBarsSummedTogether> sums = {sum0, sum1, sum2, sum3};
    for (int b = 0; b < count; ++b)
        indexes[b] = moneyFlowIndexOfFlows(sums[static_cast<std::size_t>(b)][0], sums[static_cast<std::size_t>(b)][1]);
}

} // namespace

void relativeStrength::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    if (count == 0)
        return;
    double* line = blockLine(0);
    int i = 0;
    if (first == 0) {
        upAverage = 0.0;
        downAverage = 0.0;
        line[0] = 0.0;
        i = 1;
    }
    double up = upAverage; // in registers through the block
    double down = downAverage;
    for (; i < count; ++i) {
        const int t = first + i;
        const double change = close[t] - close[t - 1];
        const double size = std::fabs(change);
        // Each change adds to one average only; the other's term adds nothing.
        const bool rises = change > 0;
        const double upMove = pickWithoutBranch(rises, size, addsNothing);
        const double downMove = pickWithoutBranch(rises, addsNothing, size);
        if (t <= p1) {
            // The first p1 changes seed the averages as plain means.
            up += upMove / p1;
            down += downMove / p1;
            line[i] = 0.0;
            continue;
        }
        up = (upMove + (p1 - 1) * up) / p1;
        down = (downMove + (p1 - 1) * down) / p1;
        line[i] = down == 0.0 ? 100.0 : 100.0 - 100.0 / (up / down + 1.0);
    }
    upAverage = up;
    downAverage = down;
}

void stochasticOsc::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    stochasticState& s = stochasticRun;
    if (first == 0) {
        for (std::vector<double>* v : {&s.kValues, &s.aboveLowest, &s.ranges}) {
            v->clear();
            v->reserve(close.size());
        }
        s.kSum = 0.0;
        s.windows.restart();
    }
    double* kLine = blockLine(0);
    double* averageLine = blockLine(1);
    double kSum = s.kSum; // in a register through the block
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        // Before bar p1 the window is the bars so far.
        const highLow window = s.windows.at(high, low, t, p1);
        appendValue(s.aboveLowest, close[t] - window.lowest);
        appendValue(s.ranges, window.highest - window.lowest);
        // The slowing sums the terms of the last p2 bars, newest first, and
        // then divides: 0 before bar p1 + p2.
        double k = 0.0;
        if (t - p1 >= p2) {
            double numerator = 0.0;
            double denominator = 0.0;
            for (int last = t; last > t - p2; --last) {
                numerator += s.aboveLowest[static_cast<std::size_t>(last)];
                denominator += s.ranges[static_cast<std::size_t>(last)];
            }
            k = safeDivide(numerator, denominator) * 100.0;
        }
        appendValue(s.kValues, k);
        kSum += k;
        if (t >= p3)
            kSum -= s.kValues[t - p3];
        kLine[i] = t >= p1 ? k : 0.0;
        averageLine[i] = t >= p1 ? kSum / p3 : 0.0;
    }
    s.kSum = kSum;
}

void williamsPr::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    double* line = blockLine(0);
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        if (t < p1) {
            line[i] = 0.0;
            continue;
        }
        const highLow range = windowHighLow(high, low, t - p1 + 1, t);
        line[i] = safeDivide(range.highest - close[t], range.highest - range.lowest) * -100.0;
    }
}

void moneyFlowIndex::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    moneyFlowState& s = moneyFlowRun;
    if (first == 0)
        fileFlows(s, high, low, close, volume);
    double* line = blockLine(0);
    // The index starts after bar p1.
    const auto from = static_cast<int>(std::clamp<long long>(static_cast<long long>(p1) + 1 - first, 0, count));
    std::fill(line, line + from, 0.0);
    for (int b = from; b < count; b += kBarsSummedTogether)
        sumWindows(s, first + b, p1, line + b, std::min(kBarsSummedTogether, count - b));
}

void verticalHorizontal::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    // The filter is 0 up to bar p1, as the chart's warm-up wants.
    verticalHorizontalFilters(first, count, close, p1, first == 0, blockLine(0));
}
