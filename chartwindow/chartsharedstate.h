#pragma once
// What all chart windows of the program share, on the one user-interface
// thread: the flag that makes the next cursor readout repaint the whole
// window, the throttles of the three readout trackers, and the symbol switch
// being plotted.

#include "chartwindow/reentrythrottle.h"

struct chartSharedState {
    bool fullRedrawPending = false;
    reentryThrottle cursorTracker;  // trackCursorValue
    reentryThrottle valueLabel;     // showCursorValue
    reentryThrottle barTracker;     // trackBarReadout
    // Set while one chart's switch is being plotted: the plot pumps messages,
    // and a switch in any chart then is refused.
    bool switchInProgress = false;
};

chartSharedState& sharedChartState();
