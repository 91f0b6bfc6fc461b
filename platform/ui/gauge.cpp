/*
 * Implements TGauge: the control keeps the range, the value and the format. GaugeWidget, made by
 * createWidget, reads them back through the gauge at each paint. SetRange and SetValue keep the
 * value clamped and call Invalidate to repaint, and GetLabel expands the format into the text
 * drawn over the bar.
 */
#include "platform/ui/gauge.h"

#include "platform/ui/widgettext.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

class GaugeWidget : public QWidget {
public:
    GaugeWidget(const TGauge& gauge, int margin, QWidget* parent) : QWidget(parent), gauge_(gauge), margin_(margin) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QRect frame = rect().adjusted(0, 0, -1, -1);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(frame);
        int minValue = 0;
        int maxValue = 0;
        gauge_.GetRange(minValue, maxValue);
        QRect inner = rect().adjusted(margin_ + 1, margin_ + 1, -(margin_ + 1), -(margin_ + 1));
        // A range of no width counts as 1 so the division never divides by zero; SetRange keeps
        // max at least min.
        int span = std::max(1, maxValue - minValue);
        // With inner width 100, range 0..200 and value 50, the bar fills 100*50/200 = 25 pixels.
        int filled = inner.width() * (gauge_.GetValue() - minValue) / span;
        painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(inner, Qt::AlignCenter, platform::toQt(gauge_.GetLabel()));
    }

private:
    // A reference, so each paint shows the gauge's current range, value and label.
    const TGauge& gauge_;
    int margin_;
};

} // namespace

TGauge::TGauge(TWindow* parent, const std::string& title, int id, int x, int y, int w, int h, bool, int margin)
    : TControl(parent, id, {}, x, y, w, h), format_(title), margin_(margin)
{
}

QWidget* TGauge::createWidget(QWidget* parentWidget)
{
    auto* widget = new GaugeWidget(*this, margin_, parentWidget);
    widget->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
    return widget;
}

void TGauge::SetRange(int minValue, int maxValue)
{
    min_ = minValue;
    // A max below min is raised to min; the current value is then clamped into the new range.
    max_ = std::max(minValue, maxValue);
    SetValue(value_);
    Invalidate();
}

void TGauge::GetRange(int& minValue, int& maxValue) const
{
    minValue = min_;
    maxValue = max_;
}

void TGauge::SetValue(int value)
{
    value = std::clamp(value, min_, max_);
    // An unchanged value skips Invalidate, so equal updates cause no repaint.
    if (value == value_)
        return;
    value_ = value;
    Invalidate();
}

std::string TGauge::GetLabel() const
{
    // Only the two directives a gauge title uses; anything else stays as written.
    std::string text;
    for (std::size_t i = 0; i < format_.size(); ++i) {
        if (format_[i] == '%' && i + 1 < format_.size() && format_[i + 1] == 'd') {
            text += std::to_string(value_);
            ++i;
        } else if (format_[i] == '%' && i + 1 < format_.size() && format_[i + 1] == '%') {
            text += '%';
            ++i;
        } else {
            // A lone '%' at the end, or before any other character, is copied as written.
            text += format_[i];
        }
    }
    return text;
}
