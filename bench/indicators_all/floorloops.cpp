// The floor loops: each indicator's and band overlay's formula as one plain
// loop over the arrays, written from the formula (not by calling the engine),
// the way a textbook writes it: running sums for window sums, monotonic queues
// or short scans for window extremes, each per-bar term worked out once into
// a working array sized before the timed call. Running sums round
// differently from a window summed afresh, within the check's tolerance.

#include "bench/indicators_all/floorloops.h"
#include "tests/indicators/swingstopreference.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

using std::size_t;

// A quotient that a zero divisor or an overflow leaves without a value is 0.
double quotient(double a, double b)
{
    if (b == 0.0)
        return 0.0;
    // The quotient can still come out infinite or NaN with a nonzero divisor: 1e300 / 1e-10
    // overflows to infinity, and a NaN operand gives NaN. Either way the caller sees 0, so one bad
    // bar zeroes that bar's value instead of turning the running totals that follow into NaN.
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}

// An exponential average's weight: a loop works it out once, before it starts.
double weightOf(int period)
{
    // For period 12 the weight is 2 / 13 ≈ 0.1538. A period of -1 makes the divisor 0, so quotient
    // returns 0 and the average never moves from its start.
    return quotient(2.0, period + 1.0);
}

double ema(double previous, double value, double weight)
{
    // The loops start every average at 0.0 and not at the first value, so early averages are
    // pulled toward 0. For example, weight 0.5, previous 10 and value 20 give 15.
    return weight * value + (1.0 - weight) * previous;
}

double percentFrom(double value, double base)
{
    // A value of 110 against a base of 100 gives (1.1 - 1) * 100 = 10. A base of 0 gives 0 without
    // dividing.
    return base == 0.0 ? 0.0 : (quotient(value, base) - 1.0) * 100.0;
}

// The extreme of the last `period` values fed, as a monotonic queue of bars
// in an array as long as the history: a value evicts the ones it beats (ties
// keep the earlier bar), and the queue's ends only ever move forward.
template <bool largest> class windowExtreme {
public:
    // storage has to hold one slot per bar fed and outlive the object, since bars points into it.
    // sizedLines gives it bars + 1 slots.
    windowExtreme(const double* series, int period, std::vector<long>& storage)
        : s(series), p(period), bars(storage.data())
    {
    }

    // The bars t must be fed as 0, 1, 2, ... with no gaps. Trace for largest with period 3 and
    // values 5, 3, 4, 1: at t=2 the 4 evicts bar 1 and the queue is [0, 2], returning 5. At t=3
    // the queue is [0, 2, 3], bar 0 <= 3 - 3 moves head past it, and the result is 4.
    double next(long t)
    {
        const double value = s[t];
        // The comparison is strict, so an equal value stays behind the earlier bar. The front of
        // the queue is then the earliest bar holding the extreme.
        while (tail != head && (largest ? value > s[bars[tail - 1]] : value < s[bars[tail - 1]]))
            --tail;
        bars[tail++] = t;
        // One step is enough. Each call moves the window start by one bar, the bars in the queue
        // increase, and so at most the front bar, t - p, can fall out.
        head += bars[head] <= t - p ? 1 : 0;
        return s[bars[head]];
    }

private:
    const double* s;
    long p;
    long* bars;
    // The queue is bars[head] to bars[tail - 1]. Neither index ever moves back, which is why the
    // storage needs no more slots than there are bars.
    size_t head = 0;
    size_t tail = 0;
};

// The highest high and lowest low of the `period` bars ending at bar t (of
// bars 0 to t while fewer), by one plain scan: for short windows faster than
// two queues, whose evictions follow the prices and mispredict.
struct highLow {
    double highest;
    double lowest;
};
// The window is clamped at bar 0. With t = 2 and period 5 it scans bars 0 to 2. Each call costs up
// to period reads, so callers with long periods pay for it on every bar.
highLow scanHighLow(const Ticker& h, long t, int period)
{
    const long first = std::max(t - period + 1, 0L);
    highLow range{h.high[first], h.low[first]};
    for (long i = first + 1; i <= t; ++i) {
        range.highest = h.high[i] > range.highest ? h.high[i] : range.highest;
        range.lowest = h.low[i] < range.lowest ? h.low[i] : range.lowest;
    }
    return range;
}

using queueMax = windowExtreme<true>;
using queueMin = windowExtreme<false>;

// Wilder's true-range sum of every bar, as ATR-based indicators use it.
struct trueRangeSums {
    double sum = 0.0;
    // Calls must come with t = 0, 1, 2, ... because the sum carries from bar to bar. Up to bar
    // period - 1 it is a plain sum of true ranges. After that Wilder's smoothing drops an average
    // range and adds the new one: with period 14, a sum of 140 and a range of 12, it gives 140 -
    // 10 + 12 = 142. Dividing by period gives the average true range.
    double next(const Ticker& h, size_t t, int period)
    {
        if (t == 0)
            return sum = h.high[0] - h.low[0];
        const double pc = h.close[t - 1];
        // True range is the widest of the bar's own range and the distances from the previous
        // close to its low and its high. A gap is therefore counted even when the bar's own range
        // is narrow.
        const double range = std::max({h.high[t] - h.low[t], std::fabs(h.low[t] - pc), std::fabs(h.high[t] - pc)});
        sum = static_cast<long>(t) < period ? sum + range : sum - quotient(sum, period) + range;
        return sum;
    }
};

// Each bar adds where its close lies within its range, scaled by volume: high 12, low 10, close
// 11.5 and volume 100 add (23 - 10 - 12) / 2 * 100 = 50. A bar with no range adds nothing, which
// avoids dividing by zero.
void accumulationDistribution(const Ticker& h, int, int, int, floorLines& out)
{
    double total = 0.0;
    for (size_t t = 0; t < h.close.size(); ++t) {
        const double hi = h.high[t], lo = h.low[t];
        if (hi != lo)
            total += (2.0 * h.close[t] - lo - hi) / (hi - lo) * h.volume[t];
        out.line[0][t] = total;
    }
}

void onBalanceVolume(const Ticker& h, int, int, int, floorLines& out)
{
    // The line starts from bar 0's volume rather than 0, and an unchanged close adds nothing.
    double total = h.volume.empty() ? 0.0 : h.volume[0];
    out.line[0][0] = total;
    for (size_t t = 1; t < h.close.size(); ++t) {
        const double change = h.close[t] - h.close[t - 1];
        total += change > 0 ? h.volume[t] : change < 0 ? -h.volume[t] : 0.0;
        out.line[0][t] = total;
    }
}

void priceVolumeTrend(const Ticker& h, int, int, int, floorLines& out)
{
    double total = 0.0;
    out.line[0][0] = 0.0;
    for (size_t t = 1; t < h.close.size(); ++t) {
        // A previous close of 0 leaves the total as it is, so that bar adds no percentage change.
        if (h.close[t - 1] != 0.0)
            total += (h.close[t] / h.close[t - 1] - 1.0) * h.volume[t];
        out.line[0][t] = total;
    }
}

void williamsAd(const Ticker& h, int, int, int, floorLines& out)
{
    double total = 0.0;
    out.line[0][0] = 0.0;
    for (size_t t = 1; t < h.close.size(); ++t) {
        const double pc = h.close[t - 1];
        // A rising close adds its distance above the true low, the lower of the previous close and
        // the low: previous close 10, low 9.5 and close 11 add 1.5. A falling close adds its
        // (negative) distance from the true high, and an unchanged close adds nothing.
        if (h.close[t] > pc)
            total += h.close[t] - std::min(pc, h.low[t]);
        else if (h.close[t] < pc)
            total += h.close[t] - std::max(pc, h.high[t]);
        out.line[0][t] = total;
    }
}

void performanceIndex(const Ticker& h, int p1, int, int, floorLines& out)
{
    const long n = static_cast<long>(h.close.size());
    // The base is the close p1 bars before the last bar, clamped to bar 0, and labs makes a
    // negative p1 count by its size. With 100 bars and p1 20 the base is close[79], and every bar,
    // even an earlier one, is shown as a percent from it.
    const double base = h.close[static_cast<size_t>(std::max(n - 1 - std::labs(p1), 0L))];
    for (long t = 0; t < n; ++t)
        out.line[0][t] = percentFrom(h.close[t], base);
}

void rateOfChange(const std::vector<double>& s, int p1, floorLines& out)
{
    for (long t = 0; t < static_cast<long>(s.size()); ++t)
        out.line[0][t] = t >= p1 ? percentFrom(s[t], s[t - p1]) : 0.0;
}

void priceRateOfChange(const Ticker& h, int p1, int, int, floorLines& out) { rateOfChange(h.close, p1, out); }
void volumeRateOfChange(const Ticker& h, int p1, int, int, floorLines& out) { rateOfChange(h.volume, p1, out); }

// Simple average of the last `period` values, shown from bar `period` on.
void simpleAverage(const std::vector<double>& s, int period, std::vector<double>& line)
{
    // The sum starts with s[0] and drops s[t - period] once t reaches period, so at t = period it
    // holds s[1..period]. With period 3 and values 1, 2, 3, 4, bar 3 shows (1 + 2 + 3 + 4 - 1) / 3
    // = 3. Bars before period show 0.
    double sum = s[0];
    line[0] = 0.0;
    for (long t = 1; t < static_cast<long>(s.size()); ++t) {
        sum += s[t];
        if (t >= period)
            sum -= s[t - period];
        line[t] = t >= period ? sum / period : 0.0;
    }
}

void movingAverage(const Ticker& h, int p1, int p2, int p3, floorLines& out)
{
    out.count = 3;
    const int periods[3] = {p1, p2, p3};
    for (int i = 0; i < 3; ++i) {
        // A period of 0 or less leaves its line all 0 instead of dividing by it, so some of the
        // three averages can be switched off.
        if (periods[i] > 0)
            simpleAverage(h.close, periods[i], out.line[i]);
        else
            std::fill(out.line[i].begin(), out.line[i].end(), 0.0);
    }
}

void volumeAverage(const Ticker& h, int p1, int, int, floorLines& out) { simpleAverage(h.volume, p1, out.line[0]); }

void detrendedPrice(const Ticker& h, int p1, int, int, floorLines& out)
{
    // The average compared is the one of bar t - p1 / 2 + 2, or of the bar before t.
    std::vector<double>& averages = out.work[0];
    const long n = static_cast<long>(h.close.size());
    double sum = h.close[0];
    // Bars before p1 divide a partial sum by the full p1. These are still read: with p1 20, bar 20
    // compares against averages[12], the sum of 13 closes / 20.
    averages[0] = sum / p1;
    out.line[0][0] = 0.0;
    for (long t = 1; t < n; ++t) {
        sum += h.close[t];
        if (t >= p1)
            sum -= h.close[t - p1];
        averages[t] = sum / p1;
        // p1 / 2 is integer division. With p1 20 and t 30 the index is 22. With p1 2 the formula
        // would give t + 1, which is after t, so the min takes t - 1.
        out.line[0][t] = t >= p1 ? h.close[t] - averages[std::min(t - p1 / 2 + 2, t - 1)] : 0.0;
    }
}

void percentOscillatorLine(const std::vector<double>& s, int first, int second, std::vector<double>& line)
{
    const double weightFirst = weightOf(first);
    const double weightSecond = weightOf(second);
    double a = 0.0, b = 0.0;
    for (long t = 0; t < static_cast<long>(s.size()); ++t) {
        a = ema(a, s[t], weightFirst);
        b = ema(b, s[t], weightSecond);
        // Both averages run from bar 0 but the line shows from bar first. The line is the percent
        // by which the average on the second period differs from the one on the first, relative to
        // the second. quotient returns 0 when the second average is 0.
        line[t] = t >= first ? quotient(b - a, b) * 100.0 : 0.0;
    }
}

void priceOscillator(const Ticker& h, int p1, int p2, int, floorLines& out)
{
    percentOscillatorLine(h.close, p1, p2, out.line[0]);
}

void volumeOscillator(const Ticker& h, int p1, int p2, int, floorLines& out)
{
    percentOscillatorLine(h.volume, p1, p2, out.line[0]);
}

void macd(const Ticker& h, int p1, int p2, int p3, floorLines& out)
{
    const double weight1 = weightOf(p1);
    const double weight2 = weightOf(p2);
    const double weight3 = weightOf(p3);
    out.count = 2;
    double a = 0.0, b = 0.0, trigger = 0.0;
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        a = ema(a, h.close[t], weight1);
        b = ema(b, h.close[t], weight2);
        const double line = quotient(b - a, b) * 100.0;
        // The trigger averages the line from bar 0, including bars where the line is still hidden
        // as 0. Because of that, its early values carry the warm-up.
        trigger = ema(trigger, line, weight3);
        out.line[0][t] = t >= p1 ? line : 0.0;
        out.line[1][t] = t >= p1 ? trigger : 0.0;
    }
}

void trix(const Ticker& h, int p1, int, int p3, floorLines& out)
{
    const double weight1 = weightOf(p1);
    out.count = 2;
    std::vector<double>& changes = out.work[0];
    // The three chained averages are seeded from bar 0, each starting at 0. changes[0] is 0, so
    // the first window of p3 changes includes that zero slot until it drops out.
    double e1 = ema(0.0, h.close[0], weight1), e2 = ema(0.0, e1, weight1), e3 = ema(0.0, e2, weight1);
    double sum = 0.0;
    changes[0] = 0.0;
    out.line[0][0] = out.line[1][0] = 0.0;
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        const double previous = e3;
        e1 = ema(e1, h.close[t], weight1);
        e2 = ema(e2, e1, weight1);
        e3 = ema(e3, e2, weight1);
        changes[t] = percentFrom(e3, previous);
        sum += changes[t];
        if (t >= p3)
            sum -= changes[t - p3];
        out.line[0][t] = t >= p3 ? changes[t] : 0.0;
        out.line[1][t] = t >= p3 ? sum / p3 : 0.0;
    }
}

void chaikinOscillator(const Ticker& h, int p1, int p2, int, floorLines& out)
{
    const double weight1 = weightOf(p1);
    const double weight2 = weightOf(p2);
    double total = 0.0, longAverage = 0.0, shortAverage = 0.0;
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        const double hi = h.high[t], lo = h.low[t];
        if (hi != lo)
            total += (2.0 * h.close[t] - lo - hi) / (hi - lo) * h.volume[t];
        // Both averages follow the accumulation/distribution total from bar 0. p1 sets the slower
        // weight and p2 the faster, and the line is their difference, shown from bar p1.
        longAverage = ema(longAverage, total, weight1);
        shortAverage = ema(shortAverage, total, weight2);
        out.line[0][t] = t >= p1 ? shortAverage - longAverage : 0.0;
    }
}

void chaikinsVolatility(const Ticker& h, int p1, int, int p3, floorLines& out)
{
    const double weight3 = weightOf(p3);
    std::vector<double>& averages = out.work[0];
    double average = 0.0;
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        averages[t] = average = ema(average, h.close[t], weight3);
        // The line compares the average of closes with its value p1 bars earlier. It waits until
        // bar p1 + p3, so that the older of the two averages is at least p3 bars past its start at
        // 0.
        out.line[0][t] = t >= p1 + p3 ? percentFrom(averages[t], averages[t - p1]) : 0.0;
    }
}

void massIndex(const Ticker& h, int p1, int, int p3, floorLines& out)
{
    const double weight3 = weightOf(p3);
    std::vector<double>& ratios = out.work[0];
    double single = 0.0, twice = 0.0, sum = 0.0;
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        single = ema(single, h.high[t] - h.low[t], weight3);
        twice = ema(twice, single, weight3);
        // A double average of exactly 0, as on a history whose first bars have no range, gives a
        // ratio of 40 instead of a division. The line sums the last p1 ratios.
        ratios[t] = twice == 0.0 ? 40.0 : quotient(single, twice);
        sum += ratios[t];
        if (t >= p1)
            sum -= ratios[t - p1];
        out.line[0][t] = t >= p1 ? sum : 0.0;
    }
}

void momentum(const Ticker& h, int p1, int, int p3, floorLines& out)
{
    std::vector<double>& ratios = out.work[0];
    double sum = 0.0;
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        if (t < p1) {
            sum = 0.0;
        } else {
            // Ratios are written only from bar p1 on. The line waits until p1 + p3, so the oldest
            // ratio it removes, t - p3, is never below p1 and never an unwritten slot.
            ratios[t] = quotient(h.close[t], h.close[t - p1]) * 100.0;
            sum += ratios[t];
            if (t >= p1 + p3)
                sum -= ratios[t - p3];
        }
        out.line[0][t] = t >= p1 + p3 ? sum / p3 : 0.0;
    }
}

void commodityChannel(const Ticker& h, int p1, int, int, floorLines& out)
{
    std::vector<double>& typical = out.work[0];
    double sum = 0.0;
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        // The typical price is the mean of high, low and close.
        typical[t] = (h.high[t] + h.low[t] + h.close[t]) * (1.0 / 3.0);
        sum += typical[t];
        if (t < p1) {
            out.line[0][t] = 0.0;
            continue;
        }
        sum -= typical[t - p1];
        const double mean = sum / p1;
        double deviations = 0.0;
        // The mean absolute deviation needs the window's own mean, so it rescans the p1 typical
        // prices at each shown bar instead of keeping a running sum. For example, typical 20, mean
        // 18 and mean deviation 1 give 2 / 0.015 ≈ 133.3.
        for (long k = t - p1 + 1; k <= t; ++k)
            deviations += std::fabs(typical[k] - mean);
        out.line[0][t] = quotient(typical[t] - mean, deviations / p1 * 0.015);
    }
}

void moneyFlow(const Ticker& h, int p1, int, int, floorLines& out)
{
    // Each bar's flow on its side (the other side's slot 0), summed over the
    // window of the last p1 + 1 flows; a side with no flow in the window sums
    // to exactly 0, whatever the running sum's rounding left.
    std::vector<double>& rising = out.work[0];
    std::vector<double>& other = out.work[1];
    std::vector<double>& risesAt = out.work[2]; // 1 for a rising bar, else 0
    double positive = 0.0, negative = 0.0;
    long risingCount = 0;
    double previous = (h.high[0] + h.low[0] + h.close[0]) * (1.0 / 3.0);
    rising[0] = other[0] = 0.0;
    out.line[0][0] = 0.0;
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        const double typical = (h.high[t] + h.low[t] + h.close[t]) * (1.0 / 3.0);
        const double flow = typical * h.volume[t];
        const bool rises = typical > previous;
        previous = typical;
        rising[t] = rises ? flow : 0.0;
        other[t] = rises ? 0.0 : flow;
        positive += rising[t];
        negative += other[t];
        risesAt[t] = rises ? 1.0 : 0.0;
        risingCount += rises;
        if (t <= p1) {
            out.line[0][t] = 0.0;
            continue;
        }
        // The bar leaving is the one p1 + 1 flows back, so the window holds flows t - p1 to t. At
        // t = p1 + 1 it drops slot 0, which holds no flow.
        const long leaving = t - p1 - 1;
        positive -= rising[leaving];
        negative -= other[leaving];
        risingCount -= risesAt[leaving] != 0.0;
        // If every flow in the window rose, the negative flow is taken as exactly 0, so the ratio
        // is 10000 and the line is 100 - 100 / 10001 ≈ 99.99. If none rose the ratio is 0 and the
        // line is 0. Otherwise, for example, positive 300 and negative 100 give a ratio of 3 and a
        // line of 75.
        const double negativeFlow = risingCount == p1 + 1 ? 0.0 : negative;
        const double positiveFlow = risingCount == 0 ? 0.0 : positive;
        const double ratio = negativeFlow == 0.0 ? 10000.0 : positiveFlow / negativeFlow;
        out.line[0][t] = 100.0 - quotient(100.0, ratio + 1.0);
    }
}

void relativeStrength(const Ticker& h, int p1, int, int, floorLines& out)
{
    double up = 0.0, down = 0.0;
    out.line[0][0] = 0.0;
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        const double change = h.close[t] - h.close[t - 1];
        const double size = std::fabs(change);
        if (t <= p1) {
            (change > 0 ? up : down) += size / p1;
            out.line[0][t] = 0.0;
            continue;
        }
        up = ((change > 0 ? size : 0.0) + (p1 - 1) * up) / p1;
        down = ((change > 0 ? 0.0 : size) + (p1 - 1) * down) / p1;
        // After the first p1 changes both sides use Wilder's smoothing. Up 2 and down 1 give 100 -
        // 100 / 3 ≈ 66.67, and a down average of 0 shows 100.
        out.line[0][t] = down == 0.0 ? 100.0 : 100.0 - 100.0 / (up / down + 1.0);
    }
}

void stochastic(const Ticker& h, int p1, int p2, int p3, floorLines& out)
{
    // Each bar's distance of the close above the lowest low and its range,
    // worked out once; %K sums the last p2 of each.
    out.count = 2;
    std::vector<double>& above = out.work[0];
    std::vector<double>& range = out.work[1];
    std::vector<double>& k = out.work[2];
    double aboveSum = 0.0, rangeSum = 0.0, kSum = 0.0;
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        // p1 sets the lookback for the high and low, p2 the number of bars whose distances and
        // ranges are summed for %K, and p3 the %D average of %K.
        const highLow window = scanHighLow(h, t, p1);
        above[t] = h.close[t] - window.lowest;
        range[t] = window.highest - window.lowest;
        aboveSum += above[t];
        rangeSum += range[t];
        if (t >= p2) {
            aboveSum -= above[t - p2];
            rangeSum -= range[t - p2];
        }
        // %K is held at 0 until p1 + p2, so between p1 and p1 + p2 the line shows 0 and %D
        // averages those zeros in. Example: above sum 6 and range sum 8 give 75.
        k[t] = t >= p1 + p2 ? quotient(aboveSum, rangeSum) * 100.0 : 0.0;
        kSum += k[t];
        if (t >= p3)
            kSum -= k[t - p3];
        out.line[0][t] = t >= p1 ? k[t] : 0.0;
        out.line[1][t] = t >= p1 ? kSum / p3 : 0.0;
    }
}

void williamsR(const Ticker& h, int p1, int, int, floorLines& out)
{
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        if (t < p1) {
            out.line[0][t] = 0.0;
            continue;
        }
        const highLow window = scanHighLow(h, t, p1);
        // Highest 12, lowest 8 and close 9 give (3 / 4) * -100 = -75. A window with no range gives
        // 0.
        out.line[0][t] = quotient(window.highest - h.close[t], window.highest - window.lowest) * -100.0;
    }
}

void verticalHorizontal(const Ticker& h, int p1, int, int, floorLines& out)
{
    const double* c = h.close.data();
    queueMax highest(c, p1, out.queue[0]);
    queueMin lowest(c, p1, out.queue[1]);
    // Both queues must see every bar in order, hidden bars included, so bar 0 is fed before the
    // loop and each later bar is fed before the check for hidden bars.
    highest.next(0);
    lowest.next(0);
    double changes = 0.0;
    out.line[0][0] = 0.0;
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        changes += std::fabs(c[t] - c[t - 1]);
        const double range = highest.next(t) - lowest.next(t);
        if (t <= p1) {
            out.line[0][t] = 0.0;
            continue;
        }
        // This drops the change into bar t - p1, so the sum holds the p1 changes into bars t - p1
        // + 1 to t, which is the span the extremes cover. The line is the range over that sum.
        changes -= std::fabs(c[t - p1] - c[t - p1 - 1]);
        out.line[0][t] = quotient(range, changes);
    }
}

void easeOfMovement(const Ticker& h, int p1, int, int p3, floorLines& out)
{
    std::vector<double>& terms = out.work[0];
    double sum = 0.0, volumes = 0.0;
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        volumes += h.volume[t];
        if (t >= p1)
            volumes -= h.volume[t - p1];
        terms[t] = 0.0;
        if (t <= p1) {
            sum = 0.0;
            out.line[0][t] = 0.0;
            continue;
        }
        const highLow window = scanHighLow(h, t, p1);
        // The move is the change in the bar's midpoint over p1 bars, written as half the change in
        // highs plus half the change in lows.
        const double move = (h.high[t] - h.high[t - p1]) * 0.5 + (h.low[t] - h.low[t - p1]) * 0.5;
        // The divisor is the window's volume per unit of high-low range, scaled by 0.01. A window
        // with no range, or a divisor of 0, gives a term of 0 through quotient.
        terms[t] = quotient(move, quotient(volumes, window.highest - window.lowest) * 0.01);
        sum += terms[t];
        // Removal starts only once t - p3 is past p1, so the sum never removes the terms of hidden
        // bars, which were set to 0. It still divides by the full p3 while fewer terms are in it.
        if (t - p3 > p1)
            sum -= terms[t - p3];
        out.line[0][t] = quotient(sum, p3);
    }
}

// The positive (negative) volume index and its average.
template <bool onRisingVolume> void volumeIndex(const Ticker& h, int p1, int, int, floorLines& out)
{
    out.count = 2;
    std::vector<double>& index = out.work[0];
    index[0] = 1.0;
    double sum = 1.0;
    out.line[0][0] = out.line[1][0] = 0.0;
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        const bool moves = onRisingVolume ? h.volume[t] > h.volume[t - 1] : h.volume[t] < h.volume[t - 1];
        index[t] = index[t - 1];
        // The index moves by the close's percent change only on bars where volume moved the chosen
        // way. For example, an index of 1.0 and a close from 10 to 11 give 1.1. A previous close
        // of 0 leaves the index as it is.
        if (moves && h.close[t - 1] != 0.0)
            index[t] = index[t - 1] + (h.close[t] / h.close[t - 1] - 1.0) * index[t - 1];
        sum += index[t];
        if (t < p1) {
            out.line[0][t] = out.line[1][t] = 0.0;
            continue;
        }
        sum -= index[t - p1];
        out.line[0][t] = index[t];
        out.line[1][t] = sum / p1;
    }
}

// The sum and the sample standard deviation of the last `period` closes up
// to bar t, from running sums of the closes and their squares.
class closeWindow {
public:
    closeWindow(const Ticker& h, long period) : c(h.close.data()), n(period) {}

    // Calls must come with t = 0, 1, 2, ... . Until n closes have entered, nothing leaves.
    void slide(long t)
    {
        const double entering = c[t];
        const double leaving = t < n ? 0.0 : c[t - n];
        squares = squares + entering * entering - leaving * leaving;
        sum_ = sum_ + entering - leaving;
    }
    double sum() const { return sum_; }
    double deviation() const
    {
        // This is the sample variance from the two sums: closes 1, 2 and 3 give sum 6, squares 14
        // and (14 - 12) / 2 = 1. Rounding can push the difference slightly below 0, and fewer than
        // 2 values give no variance, so both give a deviation of 0.
        const double variance = n < 2 ? 0.0 : (squares - sum_ * sum_ / n) / (n - 1);
        return variance > 0.0 ? std::sqrt(variance) : 0.0;
    }

private:
    const double* c;
    long n;
    double sum_ = 0.0;
    double squares = 0.0;
};

template <bool inPercent> void closeDeviation(const Ticker& h, int p1, int, int, floorLines& out)
{
    closeWindow window(h, p1);
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        window.slide(t);
        if (t < p1) {
            out.line[0][t] = 0.0;
            continue;
        }
        const double deviation = window.deviation();
        // p1 * deviation / sum is the deviation over the mean: a mean of 50 and a deviation of 1
        // give 2.
        out.line[0][t] = inPercent ? quotient(p1 * deviation, window.sum()) * 100.0 : deviation;
    }
}

void averageTrueRange(const Ticker& h, int p1, int, int, floorLines& out)
{
    trueRangeSums ranges;
    for (size_t t = 0; t < h.close.size(); ++t)
        out.line[0][t] = ranges.next(h, t, p1) / p1;
}

void percentTrueRange(const Ticker& h, int p1, int, int, floorLines& out)
{
    trueRangeSums ranges;
    double closes = 0.0;
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        closes += h.close[t];
        if (t >= p1)
            closes -= h.close[t - p1];
        // Both sums are divided by the same p1, so the ratio is the average true range over the
        // mean close. Before bar p1 both are partial sums.
        out.line[0][t] = quotient(ranges.next(h, static_cast<size_t>(t), p1), closes) * 100.0;
    }
}

// +DI, -DI and ADX of every bar (0 before bar 2 x p1), on Wilder's sums.
void directionalLines(const Ticker& h, int p, std::vector<double>& plusLine, std::vector<double>& minusLine,
                      std::vector<double>& adxLine)
{
    trueRangeSums ranges;
    double plusSum = 0.0, minusSum = 0.0, adx = 0.0;
    ranges.next(h, 0, p);
    plusLine[0] = minusLine[0] = adxLine[0] = 0.0;
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        const double trueRangeSum = ranges.next(h, static_cast<size_t>(t), p);
        const double up = h.high[t] - h.high[t - 1];
        const double down = h.low[t - 1] - h.low[t];
        // A move counts up only if it is positive and larger than the fall. Equal positive moves
        // therefore go to the down side, because plusMove is then 0.
        const double plusMove = up > 0.0 && up > down ? up : 0.0;
        const double minusMove = plusMove == 0.0 && down > 0.0 ? down : 0.0;
        plusSum = t < p ? plusSum + plusMove : plusSum - plusSum / p + plusMove;
        minusSum = t < p ? minusSum + minusMove : minusSum - minusSum / p + minusMove;
        double plusIndex = 0.0, minusIndex = 0.0;
        // A true-range sum below 0.00001 leaves both indexes at 0. The directional index then
        // comes out as 0 through quotient.
        if (trueRangeSum >= 0.00001) {
            plusIndex = plusSum / trueRangeSum * 100.0;
            minusIndex = minusSum / trueRangeSum * 100.0;
        }
        const double dx = quotient(std::fabs(plusIndex - minusIndex), plusIndex + minusIndex) * 100.0;
        // From bar p to 2p - 1 the average sums dx / p, building a plain mean of the first p
        // values. After that it uses Wilder's smoothing. The average line shows from bar p and the
        // two index lines from bar 2p.
        if (t >= p && t < 2L * p)
            adx += dx / p;
        else if (t >= 2L * p)
            adx = ((p - 1) * adx + dx) / p;
        const bool shown = t >= 2L * p;
        plusLine[t] = shown ? plusIndex : 0.0;
        minusLine[t] = shown ? minusIndex : 0.0;
        adxLine[t] = t >= p ? adx : 0.0;
    }
}

void directionalMovement(const Ticker& h, int p1, int, int, floorLines& out)
{
    out.count = 3;
    directionalLines(h, p1, out.line[0], out.line[1], out.line[2]);
    // The shared helper shows its average from bar p1, so the values before bar 2 * p1 are cleared
    // here. All three lines then start at 2 * p1.
    for (long t = 0; t < 2L * p1 && t < static_cast<long>(h.close.size()); ++t)
        out.line[2][t] = 0.0;
}

void adxr(const Ticker& h, int p1, int, int, floorLines& out)
{
    std::vector<double>& adx = out.work[0];
    // Only the average is used. The two index lines go to working arrays so that they don't
    // overwrite output lines.
    directionalLines(h, p1, out.work[1], out.work[2], adx);
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t)
        out.line[0][t] = t >= 2L * p1 ? (adx[t] + adx[t - p1]) * 0.5 : 0.0;
}

void parabolicSar(const Ticker& h, int p1, int p2, int, floorLines& out)
{
    // One value more than bars: the stop for the bar after the last.
    const double step = p1 * 0.01, limit = p2 * 0.01;
    // p1 and p2 are hundredths, so 2 and 20 give a step of 0.02 and a limit of 0.2.
    const double* hi = h.high.data();
    const double* lo = h.low.data();
    std::vector<double>& line = out.line[0];
    size_t o = 0;
    // The output index o runs one ahead of t after the start. Bar 1 writes two values, its own
    // stop and the projected stop for bar 2, and each later bar writes one.
    line[o++] = 0.0;
    bool started = false, isLong = true;
    double stop = 0.0, next = 0.0, extreme = 0.0, factor = 0.0;
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        if (!started) {
            started = true;
            // The trend starts short only if bar 1 has no higher high and a lower low.
            isLong = !(hi[t] <= hi[t - 1] && lo[t] < lo[t - 1]);
            extreme = hi[t] > hi[t - 1] ? hi[t] : lo[t] < lo[t - 1] ? lo[t] : 0.0;
            factor = step;
            stop = isLong ? lo[t - 1] : hi[t - 1];
            line[o++] = stop;
            next = stop + (extreme - stop) * factor;
            line[o++] = next;
            continue;
        }
        stop = next;
        const double runs = isLong ? hi[t] : lo[t];
        const double stopped = isLong ? lo[t] : hi[t];
        const double stoppedBefore = isLong ? lo[t - 1] : hi[t - 1];
        const auto beyond = [&](double a, double b) { return isLong ? a > b : a < b; };
        // The extreme is updated before the stop is checked. On a reversal the new stop is
        // therefore the most extreme price of the finished trend, this bar included, and the
        // factor restarts at step.
        if (beyond(runs, extreme)) {
            extreme = runs;
            factor = std::min(factor + step, limit);
        }
        // In a long trend the stop is hit when it is above this bar's low. The extreme then
        // restarts at that low on the short side.
        if (beyond(stop, stopped)) {
            isLong = !isLong;
            factor = step;
            next = extreme;
            extreme = stopped;
        } else {
            // Long stop 10, extreme 12 and factor 0.04 give 10.08.
            next = stop + (extreme - stop) * factor;
            // The projected stop may not pass either of the last two adverse prices. For a long
            // trend it is capped at the lower of this low and the previous one.
            if (beyond(next, stopped) || beyond(next, stoppedBefore))
                next = beyond(stopped, stoppedBefore) ? stoppedBefore : stopped;
        }
        line[o++] = next;
    }
}

void volatilitySar(const Ticker& h, int p1, int, int, floorLines& out)
{
    trueRangeSums ranges;
    const double* c = h.close.data();
    bool started = false, isLong = true;
    double stop = 0.0, next = 0.0, extreme = 0.0;
    ranges.next(h, 0, p1);
    out.line[0][0] = 0.0;
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        // The band is three times the average true range, with the ranges fed every bar so that
        // the running sum stays in order.
        const double band = 3.0 * (ranges.next(h, static_cast<size_t>(t), p1) / p1);
        const auto behind = [&](double from) { return isLong ? from - band : from + band; };
        if (started) {
            stop = next;
            if (isLong ? c[t] > extreme : c[t] < extreme)
                extreme = c[t];
            if (isLong ? stop > c[t] : stop < c[t]) {
                isLong = !isLong;
                extreme = c[t];
            }
            // After a reversal isLong has already flipped, so the next stop is placed on the new
            // trend's side of the extreme, using this bar's band.
            next = behind(extreme);
        } else if (c[t] != c[t - 1]) {
            started = true;
            isLong = c[t] > c[t - 1];
            extreme = c[t];
            next = stop = behind(extreme);
        } else {
            out.line[0][t] = 0.0;
            continue;
        }
        // Bars before p1 show 0 even after tracking has started.
        out.line[0][t] = t >= p1 ? stop : 0.0;
    }
}

void swingIndex(const Ticker& h, int p1, int p2, int, floorLines& out)
{
    out.count = 2;
    double total = 0.0;
    kestrova::test::swingStopReference trailing;
    out.line[0][0] = out.line[1][0] = 0.0;
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        const double pc = h.close[t - 1], po = h.open[t - 1];
        const double hi = h.high[t], lo = h.low[t], c = h.close[t], o = h.open[t];
        const double a = std::fabs(hi - pc), b = std::fabs(lo - pc), span = std::fabs(hi - lo);
        const double drift = 0.25 * (pc - po);
        // r depends on which is largest: the distance from the previous close to the high, to the
        // low, or the bar's own range.
        const double r = a > b && a > span   ? (hi - pc) - 0.5 * (lo - pc) + drift
                         : b > a && b > span ? (lo - pc) - 0.5 * (hi - pc) + drift
                                             : (hi - lo) + drift;
        const double net = ((c - o) * 0.5 + (c - pc) + (pc - po) * 0.25) * 50;
        // p1 divides the larger distance, scaling the swing. A near-zero r gives a swing of 0.
        const double swing = std::fabs(r) < 1e-10 ? 0.0 : quotient(net * (std::max(a, b) / p1), std::fabs(r));
        const double up = std::ceil(swing), down = std::floor(swing);
        // This rounds to the nearest integer, with halves going up toward positive infinity: 3.4
        // gives 3, 3.5 gives 4, and -2.5 gives -2.
        total += up - swing <= swing - down ? up : down;
        out.line[0][t] = total;
        // The second line comes from swingStopReference, fed the running total and p2 on every bar
        // in order, since it keeps state between calls.
        out.line[1][t] = trailing.next(total, p2);
    }
}

// The three band lines of bar t: middle plus and minus the distance.
void setBands(floorLines& out, long t, double middle, double distance)
{
    out.line[0][t] = middle + distance;
    out.line[1][t] = middle;
    out.line[2][t] = middle - distance;
}

// The mean (or the close) and width times the standard deviation of the last
// `period` closes; 0 before bar `period`.
void bollingerBands(const Ticker& h, int period, bool smoothed, double width, floorLines& out)
{
    out.count = 3;
    // A period below 1 is taken as 1 instead of dividing by zero.
    const long n = std::max(period, 1);
    closeWindow window(h, n);
    for (long t = 0; t < static_cast<long>(h.close.size()); ++t) {
        window.slide(t);
        if (t < n)
            setBands(out, t, 0.0, 0.0);
        else
            setBands(out, t, smoothed ? window.sum() / n : h.close[t], width * window.deviation());
    }
}

// The mean of the `period` closes before bar t (or the previous close) and
// width times the average true range.
void atrBands(const Ticker& h, int period, bool smoothed, double width, floorLines& out)
{
    out.count = 3;
    const long n = std::max(period, 1);
    trueRangeSums ranges;
    ranges.next(h, 0, static_cast<int>(n));
    double closes = 0.0;
    setBands(out, 0, 0.0, 0.0);
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        // The sum holds the n closes before bar t. With n 20, bar 25 sums closes 5 to 24. Before
        // bar n + 1 it is a partial sum, still divided by n.
        closes += h.close[t - 1];
        if (t > n)
            closes -= h.close[t - n - 1];
        // The average true range includes bar t, although the middle line looks only at earlier
        // closes.
        const double distance = width * ranges.next(h, static_cast<size_t>(t), static_cast<int>(n)) / n;
        setBands(out, t, smoothed ? closes / n : h.close[t - 1], distance);
    }
}

// The mean midpoint of the last `period` bars (or the close) and width times
// their mean range.
void irmaBands(const Ticker& h, int period, bool smoothed, double width, floorLines& out)
{
    out.count = 3;
    const long n = std::max(period, 1);
    const auto midpoint = [&h](long t) { return (h.high[t] + h.low[t]) * 0.5; };
    const auto range = [&h](long t) { return h.high[t] - h.low[t]; };
    double midpoints = midpoint(0), ranges = range(0);
    setBands(out, 0, 0.0, 0.0);
    for (long t = 1; t < static_cast<long>(h.close.size()); ++t) {
        midpoints += midpoint(t);
        ranges += range(t);
        // The sums cover bars t - n + 1 to t. Before bar n - 1 they are partial but are still
        // divided by n, so the early bands are narrower and lower.
        if (t >= n) {
            midpoints -= midpoint(t - n);
            ranges -= range(t - n);
        }
        setBands(out, t, smoothed ? midpoints / n : h.close[t], width * ranges / n);
    }
}

} // namespace

// The map is built once on first call and returned by reference. It is keyed by the display names
// that allindicators.cpp reads from each registered indicator's catalogue row. A name not found
// here is registered as a benchmark that only skips with an error. Two RSI names share one loop.
const std::map<std::string, floorLoop>& floorLoops()
{
    static const std::map<std::string, floorLoop> loops = {
        {"Accumulated Swing Index", swingIndex},
        {"Accumulation/Distribution", accumulationDistribution},
        {"ADXR", adxr},
        {"Average True Range", averageTrueRange},
        {"Chaikin Oscillator", chaikinOscillator},
        {"Chaikin's Volatility", chaikinsVolatility},
        {"Commodity Channel Index", commodityChannel},
        {"Detrended Price Oscillator", detrendedPrice},
        {"Directional Movement", directionalMovement},
        {"Ease of Movement", easeOfMovement},
        {"MACD", macd},
        {"Mass Index", massIndex},
        {"Momentum", momentum},
        {"Money Flow Index", moneyFlow},
        {"Moving Average", movingAverage},
        {"Negative Volume Index", volumeIndex<false>},
        {"On Balance Volume", onBalanceVolume},
        {"Parabolic SAR", parabolicSar},
        {"Percent ATR", percentTrueRange},
        {"Percent Standard Deviation", closeDeviation<true>},
        {"Performance Index", performanceIndex},
        {"Positive Volume Index", volumeIndex<true>},
        {"Price Oscillator", priceOscillator},
        {"Price Rate of Change", priceRateOfChange},
        {"Price Volume Trend", priceVolumeTrend},
        {"Relative Strength Index", relativeStrength},
        {"Relative Strength Indicator", relativeStrength},
        {"Standard Deviation", closeDeviation<false>},
        {"Stochastic Oscillator", stochastic},
        {"TRIX", trix},
        {"Vertical Horizontal Filter", verticalHorizontal},
        {"Volatility SAR", volatilitySar},
        {"Volume", volumeAverage},
        {"Volume Oscillator", volumeOscillator},
        {"Volume Rate of Change", volumeRateOfChange},
        {"Williams' %R", williamsR},
        {"Williams' A/D", williamsAd},
    };
    return loops;
}

const std::map<std::string, bandFloorLoop>& bandFloorLoops()
{
    // The keys are the three names that allindicators.cpp registers its band overlays under. The
    // lookup there is by exact string.
    static const std::map<std::string, bandFloorLoop> loops = {
        {"ATR Bands", atrBands},
        {"Bollinger Bands", bollingerBands},
        {"IRMA Bands", irmaBands},
    };
    return loops;
}
