/*
 * Carries out builtinIndicator's row-driven behaviour. Each override reads the catalogue row the
 * object was built with and passes the matching field to a shared helper (enableFields,
 * setDefault, hasSeries, barsNeededByRule). finalValue and setupPlot read the shared calcState
 * output lines, so they reflect whatever the last computation appended there. setupPlot picks the
 * row's first lineCount lines and legends and leaves the drawing to plotLines.
 */
#include "indicators/builtinindicator.h"

#include "indicators/plotwin.h"
#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"

void builtinIndicator::enableParameterFields(const parameterEdits& edits)
{
    enableFields(edits, row.parameters[0].used(), row.parameters[1].used(), row.parameters[2].used());
}

void builtinIndicator::parameterLabels(std::array<std::string, 3>& labels) const
{
    for (int i = 0; i < 3; ++i)
        labels[i] = row.parameters[i].label;
}

void builtinIndicator::setDefaultParameters(const parameterEdits& edits)
{
    for (int i = 0; i < 3; ++i)
        if (row.parameters[i].used())
            setDefault(edits, i, row.parameters[i].defaultValue);
}

bool builtinIndicator::hasRequiredData(const Ticker& ticker) const
{
    return hasSeries(ticker, row.requiredSeries);
}

std::optional<double> builtinIndicator::finalValue() const
{
    const std::vector<double>& line1 = calcState.outputLine1;
    const std::optional<double> last1 = lastValue(line1);
    if (!last1)
        return std::nullopt;
    switch (row.sortKey) {
    case sortKeyKind::last:
        return last1;
    case sortKeyKind::rangePosition: {
        // A flat line has no position within its range: 0.
        const double lowest = *rangeMin(line1.begin(), line1.end());
        const double highest = *rangeMax(line1.begin(), line1.end());
        return safeDivide(*last1 - lowest, highest - lowest);
    }
    case sortKeyKind::lineDifference: {
        const std::optional<double> last2 = lastValue(calcState.outputLine2);
        if (!last2)
            return std::nullopt;
        return *last1 - *last2;
    }
    case sortKeyKind::stopDistance: {
        const std::optional<double> lastClose = lastValue(close);
        if (!lastClose)
            return std::nullopt;
        // Example: a stop of 95 under a close of 100 gives (95 - 100) / 100 = -0.05, a stop 5
        // percent below the close.
        return safeDivide(*last1 - *lastClose, *lastClose);
    }
    }
    // Reached only for a sortKey outside the four cases, which falls back to the last value.
    return last1;
}

int builtinIndicator::barsNeeded(int p1, int p2, int p3) const
{
    return barsNeededByRule(row.bars, p1, p2, p3);
}

void builtinIndicator::setupPlot(plotWin* window)
{
    const std::vector<const std::vector<double>*> outputs = {&calcState.outputLine1, &calcState.outputLine2,
                                                            &calcState.outputLine3};
    std::vector<const std::vector<double>*> lines;
    std::vector<std::string> legends;
    // Only three output lines exist, so lineCount is capped at 3; a lineCount of 0 hands over no
    // lines and plotLines then draws nothing.
    for (int i = 0; i < row.lineCount && i < 3; ++i) {
        lines.push_back(outputs[static_cast<std::size_t>(i)]);
        legends.push_back(row.legends[static_cast<std::size_t>(i)]);
    }
    plotLines(window, lines, legends);
}

void builtinIndicator::plotLines(plotWin* window, const std::vector<const std::vector<double>*>& lines,
                                 const std::vector<std::string>& legends) const
{
    if (!window || lines.empty())
        return;
    // Static so the reference the lambda returns outlives the call; a missing line is drawn from
    // this empty series.
    static const std::vector<double> noLine;
    const auto line = [&](std::size_t i) -> const std::vector<double>& {
        return i < lines.size() ? *lines[i] : noLine;
    };
    const auto legend = [&](std::size_t i) -> const std::string& {
        static const std::string none;
        return i < legends.size() ? legends[i] : none;
    };
    if (row.markersOnly)
        window->setMarkersOnly();
    const scaleSpec& s = row.scale;
    // One or two lines go to plotDouble, where a missing second line and its legend are empty.
    if (lines.size() >= 3)
        window->plotTriple(line(0), line(1), line(2), legend(0), legend(1), legend(2), row.title, s.min, s.step,
                           s.max, row.usePriceScale, row.showScale, row.hasReadout);
    else
        window->plotDouble(line(0), line(1), legend(0), legend(1), row.title, s.min, s.step, s.max,
                           row.usePriceScale, row.showScale, row.hasReadout);
    for (const double value : row.referenceLines)
        window->addHorizontalLine(value);
}
