#pragma once
// The controls of a window as they lie at one client size, moved and
// stretched to another. Every control is recorded with its own rectangle,
// the statics of a layout that have no control object too, so a control
// always gets its own rectangle back, whatever windows (property sheets,
// dialogs) the window owns at the time.

#include "platform/base/geometry.h"

#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QWidget;
class TWindow;

class TChildPlacement {
public:
    // Records the rectangle of every control of window's client area, in
    // client coordinates, in the order the window made them.
    void record(const TWindow& window);
    // Moves every recorded control still there to map(its recorded
    // rectangle) without repainting it; returns the rectangles given, in
    // recording order.
    std::vector<TRect> place(const std::function<TRect(const TRect&)>& map) const;
    // The rectangle recorded for control (an empty one when it was not recorded).
    TRect recorded(const QWidget* control) const;
    // A control laid out anew: the next placements start from rect.
    void rerecord(const QWidget* control, const TRect& rect);

private:
    std::vector<std::pair<QPointer<QWidget>, TRect>> controls_;
};
