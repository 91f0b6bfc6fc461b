#pragma once
// What all chart windows of the program share, on the one user-interface
// thread: the child rectangles recorded at set-up and placed at every resize,
// the counter that pairs them with the children, the flag that makes the
// next cursor readout repaint the whole window, the throttles of the three
// readout trackers, and the symbol switch being plotted.

#include "chartwindow/reentrythrottle.h"
#include "platform/base/geometry.h"

#include <vector>

struct chartSharedState {
    std::vector<TRect> savedChildRects;   // client coordinates at set-up, in child order
    std::vector<TRect> currentChildRects; // given by the last resize
    unsigned childPlacementCounter = 0;   // index of the next saved rectangle to use
    bool fullRedrawPending = false;
    reentryThrottle cursorTracker;  // trackCursorValue
    reentryThrottle valueLabel;     // showCursorValue
    reentryThrottle barTracker;     // trackBarReadout
    // Set while one chart's switch is being plotted: the plot pumps messages,
    // and a switch in any chart then is refused.
    bool switchInProgress = false;
};

chartSharedState& sharedChartState();
