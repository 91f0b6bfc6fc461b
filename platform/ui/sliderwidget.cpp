#include "platform/ui/sliderwidget.h"

#include "platform/ui/focusmark.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace platform {

void SliderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style draws groove and thumb only: its ticks may take a fixed shade
    // (Fusion's is the window colour a little darker) that a dark palette hides.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    drawTicks(painter, option);
    if (hasFocus())
        drawFocusMark(painter, rect(), palette().color(QPalette::WindowText));
}

void SliderWidget::drawTicks(QPainter& painter, const QStyleOptionSlider& option) const
{
    if (tickPosition() == NoTicks || maximum() < minimum())
        return;
    // A tick under the thumb's middle at every interval, and one at the end.
    const int length = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
    const int interval = std::max(1, tickInterval());
    QStyleOptionSlider at = option;
    painter.setPen(option.palette.color(QPalette::WindowText));
    for (long long value = minimum();; value += interval) {
        at.sliderPosition = static_cast<int>(std::min<long long>(value, maximum()));
        const int x = style()->subControlRect(QStyle::CC_Slider, &at, QStyle::SC_SliderHandle, this).center().x();
        // The end ticks a pixel shorter, as the styles draw them.
        const int end = at.sliderPosition == minimum() || at.sliderPosition == maximum() ? 1 : 2;
        if (tickPosition() & TicksAbove)
            painter.drawLine(x, end, x, length);
        if (tickPosition() & TicksBelow)
            painter.drawLine(x, height() - 1 - end, x, height() - 1 - length);
        if (at.sliderPosition == maximum())
            break;
    }
}

void SliderWidget::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (event->button() != Qt::LeftButton || thumb.contains(event->position().toPoint())) {
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    triggerAction(event->position().x() < thumb.center().x() ? SliderPageStepSub : SliderPageStepAdd);
}

} // namespace platform
