#pragma once
// What all chart windows of the program share, on the one user-interface
// thread: the child rectangles recorded at set-up and placed at every resize,
// the counter that pairs them with the children, and the flag that makes the
// next cursor readout repaint the whole window.

#include "platform/base/geometry.h"

#include <vector>

struct chartSharedState {
    std::vector<TRect> savedChildRects;   // client coordinates at set-up, in child order
    std::vector<TRect> currentChildRects; // given by the last resize
    unsigned childPlacementCounter = 0;   // index of the next saved rectangle to use
    bool fullRedrawPending = false;
};

chartSharedState& sharedChartState();
