#pragma once
// The widget of a horizontal trackbar. A click beside the thumb (on the
// groove or its ticks) moves the thumb a page toward the click at once, as on
// every desktop; Qt's slider would wait for the button to be held, and only
// over the groove line itself. Its ticks are drawn in the palette's text
// colour, so they show on a dark palette as on a light one. With the
// keyboard focus it carries the focus mark (focusmark.h) round its whole
// rectangle, where the style would only tint the groove's outline.

#include <QSlider>

class QStyleOptionSlider;

namespace platform {

class SliderWidget : public QSlider {
public:
    using QSlider::QSlider;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void drawTicks(QPainter& painter, const QStyleOptionSlider& option) const;
};

} // namespace platform
