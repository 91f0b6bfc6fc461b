/*
 * Keeps one chart-window maker for the whole program, empty until registered; makePlotWindow calls
 * it, or gives nullptr while it is empty.
 */
#include "indicators/plotwindowfactory.h"

#include <utility>

namespace {
plotWindowMaker& registeredMaker()
{
    static plotWindowMaker maker;
    return maker;
}
} // namespace

void setPlotWindowMaker(plotWindowMaker maker)
{
    registeredMaker() = std::move(maker);
}

plotWin* makePlotWindow(TWindow* parent)
{
    const plotWindowMaker& maker = registeredMaker();
    return maker ? maker(parent) : nullptr;
}
