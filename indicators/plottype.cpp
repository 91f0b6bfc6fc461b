/*
 * Carries the plotType members that need no inlining: loading a history or a ranking's raw arrays
 * as the object's series, running every bar for a ranking, and storing parameters and writing
 * defaults into the dialog's edits. A ranking goes computeSeries, loadArrays, the bar loop, then
 * finalValue; a chart goes through loadSeries instead, whose views read the shared history rather
 * than copies.
 */
#include "indicators/plottype.h"

#include "database/ticker.h"
#include "indicators/catalogue.h"
#include "indicators/plotwindowfactory.h"

void plotType::setDateWindow(int start, int end)
{
    startMonth = start;
    endMonth = end;
}

void plotType::parameterLabels(std::array<std::string, 3>& labels) const
{
    labels.fill(std::string());
}

plotWin* plotType::createPlotWindow(TWindow* parent)
{
    return makePlotWindow(parent);
}

std::optional<double> plotType::computeSeries(const double* openIn, const double* highIn, const double* lowIn,
                                              const double* closeIn, const double* volumeIn, int count, int p1,
                                              int p2, int p3)
{
    loadArrays(openIn, highIn, lowIn, closeIn, volumeIn, count);
    // The bar count is close's length, which loadArrays has just set to count (0 when count is
    // negative). currentBar is set before each call because appendedAhead and the computeBar
    // overrides read it.
    for (int bar = 0; bar < static_cast<int>(close.size()); ++bar) {
        calcState.currentBar = bar;
        computeBarInTurn(p1, p2, p3);
    }
    return finalValue();
}

void plotType::loadArrays(const double* openIn, const double* highIn, const double* lowIn, const double* closeIn,
                          const double* volumeIn, int count)
{
    calcState.clearSeries();
    const int n = count > 0 ? count : 0;
    const double* const inputs[] = {openIn, highIn, lowIn, closeIn, volumeIn};
    seriesView<double>* const views[] = {&open, &high, &low, &close, &volume};
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        // The arrays are copied into storage this object keeps, and the view is rebuilt after each
        // assign because a larger count may move that storage.
        arrays_[i].assign(inputs[i], inputs[i] + n);
        *views[i] = seriesView<double>(arrays_[i]);
    }
    calcState.reserveSeries(close.size());
}

std::optional<double> plotType::finalValue() const
{
    return lastValue(calcState.outputLine1);
}

int plotType::barsNeeded(int p1, int p2, int p3) const
{
    // 7 x p1, kept within range for the huge values stored settings may hold.
    return barsNeededByRule(barsRule::sevenTimesP1, p1, p2, p3);
}

void plotType::loadSeries(std::shared_ptr<const Ticker> history)
{
    // Holding the pointer keeps the Ticker, and so the vectors the views below point into, alive
    // until the next load.
    history_ = std::move(history);
    close = seriesView<double>(history_->close);
    open = seriesView<double>(history_->open);
    high = seriesView<double>(history_->high);
    low = seriesView<double>(history_->low);
    volume = seriesView<double>(history_->volume);
    dates = seriesView<int>(history_->date);
    calcState.reserveSeries(close.size());
}

void plotType::loadSeries(const Ticker& ticker)
{
    loadSeries(std::make_shared<const Ticker>(ticker));
}

void plotType::setParameters(int p1, int p2, int p3)
{
    parameters = {p1, p2, p3};
}

std::optional<double> plotType::lastValue(const std::vector<double>& series)
{
    if (series.empty())
        return std::nullopt;
    return series.back();
}

void plotType::setDefault(const parameterEdits& edits, int index, int value)
{
    // The parameter is stored even when its edit is null.
    parameters[index] = value;
    if (parameterEdit* edit = edits[index])
        edit->setText(std::to_string(value));
}

void plotType::enableFields(const parameterEdits& edits, bool p1, bool p2, bool p3)
{
    const bool used[3] = {p1, p2, p3};
    for (int i = 0; i < 3; ++i)
        if (edits[i])
            edits[i]->setEnabled(used[i]);
}
