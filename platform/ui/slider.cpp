/*
 * THSlider's methods reach the control's QSlider through widgetAs, and do nothing, or read zero,
 * when there is none. SetRange and SetPosition change the slider with its signals blocked.
 */
#include "platform/ui/slider.h"

#include <QSignalBlocker>
#include <QSlider>

void THSlider::SetRange(int minValue, int maxValue, bool redraw)
{
    auto* slider = widgetAs<QSlider>();
    if (!slider)
        return;
    // setRange may pull the value into the new range; blocked, that move notifies no listener.
    QSignalBlocker quiet(slider);
    slider->setRange(minValue, maxValue);
    if (redraw)
        slider->update();
}

void THSlider::GetRange(int& minValue, int& maxValue) const
{
    auto* slider = widgetAs<QSlider>();
    minValue = slider ? slider->minimum() : 0;
    maxValue = slider ? slider->maximum() : 0;
}

void THSlider::SetRuler(int ticGap, bool snap)
{
    auto* slider = widgetAs<QSlider>();
    if (!slider)
        return;
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(ticGap);
    // Qt's steps are whole units; snapping to ticks is a step of one tick gap.
    slider->setSingleStep(snap ? ticGap : 1);
    // Without snap a page is one tick gap, but never under one step: ticGap 0 gives a page of 1.
    slider->setPageStep(snap ? ticGap : std::max(1, ticGap));
}

void THSlider::SetPosition(int position)
{
    auto* slider = widgetAs<QSlider>();
    if (!slider)
        return;
    QSignalBlocker quiet(slider);
    slider->setValue(position);
}

int THSlider::GetPosition() const
{
    auto* slider = widgetAs<QSlider>();
    return slider ? slider->value() : 0;
}
