#include "indicators/movingaverages.h"

#include "indicators/plotwin.h"
#include "indicators/arithmetic.h"

#include <algorithm>
#include <array>

namespace {

// Where a block ends, the next one starts: the running sums of the averages.
std::array<double, 3> averageSums{};

// Where a block ends, the next one starts.
struct trixState {
    double e1 = 0.0; // the average of the close
    double e2 = 0.0; // its average
    double e3 = 0.0; // and that one's
    double previousE3 = 0.0;
    double changeSum = 0.0; // of the last `averaging` changes
    emaWeightOf weight;
    std::vector<double> changes; // one-bar percentage change of e3, one per bar
} trixRun;

// Where a block ends, the next one starts.
percentAverages priceOscRun;

struct macdState {
    percentAverages averages;
    double trigger = 0.0; // the average of the line
} macdRun;

struct detrendState {
    double closeSum = 0.0;
    std::vector<double> averages; // closeSum / period as it stood at bar j + 1
} detrendRun;

} // namespace

void movingAverage::computeBlock(int first, int count, int p1, int p2, int p3)
{
    // A negative period (only stored settings can hold one) is off, like 0.
    const std::array<int, 3> periods = {std::max(p1, 0), std::max(p2, 0), std::max(p3, 0)};
    int start = 0;
    if (first == 0 && count > 0) {
        activePeriods.clear();
        for (int i = 0; i < 3; ++i)
            if (periods[i] != 0)
                activePeriods.push_back(i + 1);
        averageSums.fill(close[0]);
        for (std::size_t i = 0; i < 3; ++i)
            blockLine(i)[0] = 0.0;
        start = 1;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const int period = periods[i];
        double* average = blockLine(i);
        if (period == 0) { // a switched-off average's sum is never read: it is not kept up
            std::fill(average + start, average + count, 0.0);
            continue;
        }
        averageSums[i] = simpleAverageBlock(close.data(), first, start, count, period, averageSums[i], average);
    }
}

void movingAverage::setupPlot(plotWin* window)
{
    const std::array<const std::vector<double>*, 3> outputs = {&calcState.outputLine1, &calcState.outputLine2,
                                                              &calcState.outputLine3};
    std::vector<const std::vector<double>*> lines;
    std::vector<std::string> legends;
    for (const int period : activePeriods) {
        lines.push_back(outputs[static_cast<std::size_t>(period - 1)]);
        legends.push_back(catalogueRow().legends[legends.size()]);
    }
    // A single average carries no number.
    if (legends.size() == 1)
        legends[0] = "Mvg Avg";
    plotLines(window, lines, legends);
    activePeriods.clear();
}

void priceOsc::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    percentOscillatorBlock(priceOscRun, close.data(), first, count, p1, p2, blockLine(0));
}

void macd::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    if (first == 0)
        macdRun = {};
    const double firstWeight = emaWeight(p1);
    const double secondWeight = emaWeight(p2);
    const double triggerWeight = emaWeight(p3);
    // The averages run in registers through the block.
    percentAverages averages = macdRun.averages;
    double trigger = macdRun.trigger;
    double* lines[2] = {blockLine(0), blockLine(1)};
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        const double line = averages.next(close[t], firstWeight, secondWeight);
        trigger = emaStepWeighted(trigger, line, triggerWeight);
        lines[0][i] = t >= p1 ? line : 0.0;
        lines[1][i] = t >= p1 ? trigger : 0.0;
    }
    macdRun.averages = averages;
    macdRun.trigger = trigger;
}

void trix::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    trixState& s = trixRun;
    double* change = blockLine(0);
    double* average = blockLine(1);
    int i = 0;
    if (first == 0 && count > 0) {
        s.e1 = emaStep(0.0, close[0], p1);
        s.e2 = emaStep(0.0, s.e1, p1);
        s.e3 = emaStep(0.0, s.e2, p1);
        s.previousE3 = s.e3;
        s.changes.resize(close.size()); // each slot is filed before it is read
        s.changes[0] = 0.0;
        s.changeSum = 0.0;
        change[0] = average[0] = 0.0;
        i = 1;
    }
    // The averages and the sum run in registers through the block, and the
    // changes are filed in place.
    const double weight = s.weight(p1);
    double* changes = s.changes.data();
    double e1 = s.e1, e2 = s.e2, e3 = s.e3, previousE3 = s.previousE3, changeSum = s.changeSum;
    for (; i < count; ++i) {
        const int t = first + i;
        e1 = emaStepWeighted(e1, close[t], weight);
        e2 = emaStepWeighted(e2, e1, weight);
        e3 = emaStepWeighted(e3, e2, weight);
        const double latest = percentChange(e3, previousE3);
        changes[t] = latest;
        previousE3 = e3;
        changeSum += latest;
        if (t >= p3) {
            changeSum -= changes[t - p3];
            change[i] = latest;
            average[i] = changeSum / p3;
        } else {
            change[i] = average[i] = 0.0;
        }
    }
    s.e1 = e1;
    s.e2 = e2;
    s.e3 = e3;
    s.previousE3 = previousE3;
    s.changeSum = changeSum;
}

void detrendedPriceOscillator::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    detrendState& s = detrendRun;
    double* value = blockLine(0);
    int i = 0;
    if (first == 0 && count > 0) {
        s.closeSum = close[0];
        s.averages.clear();
        s.averages.reserve(close.size());
        value[0] = 0.0;
        i = 1;
    }
    // The sum runs in a register through the block, and the block's averages
    // are filed in place (bar t's at t - 1): an append would store and load
    // the series' end on every bar, a chain from bar to bar as long as the sum's.
    double closeSum = s.closeSum;
    s.averages.resize(s.averages.size() + static_cast<std::size_t>(count - i));
    double* averages = s.averages.data();
    for (; i < count; ++i) {
        const int t = first + i;
        closeSum += close[t];
        value[i] = 0.0;
        if (t >= p1) {
            closeSum -= close[t - p1];
            // The average half a period back. Periods below 6 would reach an
            // average not recorded yet: they take the newest recorded one (and
            // at bar 1, where none is recorded, the current one).
            const int wanted = t - p1 / 2 + 1;
            const int newest = t - 2; // bar t - 1's
            const double compared = newest < 0 ? closeSum / p1 : averages[std::min(wanted, newest)];
            value[i] = close[t] - compared;
        }
        averages[t - 1] = closeSum / p1;
    }
    s.closeSum = closeSum;
}
