#pragma once
// How the engine creates a chart window without depending on the chart window
// library: the application registers a maker at start-up, and
// plotType::createPlotWindow calls it.

#include <functional>

class TWindow;
class plotWin;

// Makes a new chart window (not yet shown) with the given parent; the window
// framework deletes it when the user closes it.
using plotWindowMaker = std::function<plotWin*(TWindow* parent)>;

// Registers the maker; an empty maker removes it.
void setPlotWindowMaker(plotWindowMaker maker);

// A new chart window from the registered maker, or nullptr when none is registered.
plotWin* makePlotWindow(TWindow* parent);
