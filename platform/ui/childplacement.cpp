/*
 * Records each child widget of a window with its rectangle, then moves those widgets to rectangles
 * derived from the recorded ones. record replaces the whole list, place applies map to each entry
 * still alive, and recorded and rerecord look entries up by widget pointer. Until record runs,
 * place moves nothing and returns an empty list.
 */
#include "platform/ui/childplacement.h"

#include "platform/ui/window.h"
#include "platform/ui/qtgeometry.h"

#include <QWidget>

void TChildPlacement::record(const TWindow& window)
{
    controls_.clear();
    QWidget* widget = window.GetHandle();
    if (!widget)
        return;
    for (QObject* child : widget->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Child widgets that are top-level windows are left out and keep their own geometry.
        if (!control || control->isWindow())
            continue; // windows the window owns place themselves
        controls_.emplace_back(control, platform::toTRect(control->geometry()));
    }
}

std::vector<TRect> TChildPlacement::place(const std::function<TRect(const TRect&)>& map) const
{
    std::vector<TRect> placed;
    placed.reserve(controls_.size());
    for (const auto& [control, recorded] : controls_) {
        // A destroyed widget's QPointer reads null: its entry stays but is skipped, so the
        // returned list can be shorter than the records.
        if (!control)
            continue;
        const TRect r = map(recorded);
        control->setGeometry(r.left, r.top, r.Width(), r.Height());
        placed.push_back(r);
    }
    return placed;
}

TRect TChildPlacement::recorded(const QWidget* control) const
{
    for (const auto& [widget, rect] : controls_)
        if (widget == control)
            return rect;
    return TRect();
}

// Every entry for control is updated; an unrecorded control changes nothing.
void TChildPlacement::rerecord(const QWidget* control, const TRect& rect)
{
    for (auto& [widget, recordedRect] : controls_)
        if (widget == control)
            recordedRect = rect;
}
