// Symbol switching: the "Select:" list of the portfolio's symbols, the
// switch that has the owner plot another symbol into this window, and what
// the chart sets aside meanwhile so that a switch without a plot leaves it
// as it was.

#include "chartwindow/xyplotwin.h"

#include "chartelements/annotation.h"
#include "chartwindow/chartsharedstate.h"
#include "chartwindow/plottablesymbol.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

std::string lowered(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The index of the entry equal to name, letter case ignored; -1 when none is.
int entryOf(const TListBox& list, const std::string& name)
{
    const std::string wanted = lowered(name);
    for (int i = 0; i < list.GetCount(); ++i)
        if (lowered(list.GetString(i)) == wanted)
            return i;
    return -1;
}

// Clears the shared switch flag however the switch ends.
struct switchScope {
    switchScope() { sharedChartState().switchInProgress = true; }
    ~switchScope() { sharedChartState().switchInProgress = false; }
    switchScope(const switchScope&) = delete;
    switchScope& operator=(const switchScope&) = delete;
};

} // namespace

void xyPlotWin::setSymbolList(std::string* currentSymbolText, const std::vector<std::string>& symbolNames)
{
    symbols = symbolNames;
    symbolList->ShortenLongItemsInTheMiddle(); // symbols that begin alike read apart
    symbolList->AddStrings(symbols);
    currentSymbol = currentSymbolText;
    if (currentSymbol)
        symbolList->SetSelIndex(entryOf(*symbolList, *currentSymbol));
}

void xyPlotWin::switchSymbol()
{
    if (sharedChartState().switchInProgress) {
        // Another switch is being plotted; this pick changes nothing, so the
        // list goes back to the symbol the chart shows.
        symbolList->SetSelIndex(entryOf(*symbolList, symbol));
        return;
    }
    const switchScope switching;
    EnableWindow(false);
    SetCursor(IDC_WAIT);
    symbolList->EnableWindow(false);

    const std::string picked = symbolList->GetSelString();
    if (currentSymbol && isPlottableSymbol(picked)) {
        SetAside previous = setPlotAside();
        bandIncrementEdit->Clear();
        symbol = picked;
        *currentSymbol = picked;
        const unsigned plotsBefore = newDataPlots;
        NotifyParent(symbolSwitchNotification, 0); // returns once the owner has plotted, or has not
        if (newDataPlots == plotsBefore)
            restorePlot(std::move(previous));
    } else {
        symbolList->SetSelIndex(entryOf(*symbolList, symbol));
    }
    enablePlot();
}

xyPlotWin::SetAside xyPlotWin::setPlotAside()
{
    // The placement under way belongs to the series about to be replaced.
    endPlacement();
    SetAside saved;
    saved.symbol = symbol;
    saved.bandIncrementText = bandIncrementEdit->GetText();
    saved.seriesX = std::exchange(seriesX, {});
    saved.xToBar = std::exchange(xToBar, {});
    saved.barDates = std::exchange(barDates, {});
    saved.userAnnotations = std::exchange(userAnnotations, {});
    saved.horizontalLines = std::exchange(horizontalLines, {});
    saved.horizontalLineValues = std::exchange(horizontalLineValues, {});
    return saved;
}

void xyPlotWin::restorePlot(SetAside saved)
{
    symbol = std::move(saved.symbol);
    bandIncrementEdit->SetText(saved.bandIncrementText);
    seriesX = std::move(saved.seriesX);
    xToBar = std::move(saved.xToBar);
    barDates = std::move(saved.barDates);
    userAnnotations = std::move(saved.userAnnotations);
    horizontalLines = std::move(saved.horizontalLines);
    horizontalLineValues = std::move(saved.horizontalLineValues);
    symbolList->SetSelIndex(entryOf(*symbolList, symbol));
    repaintChart(false);
}

void xyPlotWin::clearPlot()
{
    // Whatever was set aside goes with it: the next plot starts from nothing.
    setPlotAside();
}

void xyPlotWin::enablePlot()
{
    EnableWindow(true);
    symbolList->EnableWindow(true);
    SetCursor(IDC_CROSS);
}
