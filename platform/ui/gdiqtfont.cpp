#include "platform/ui/gdiqtfont.h"

#include "platform/ui/qttext.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

QFont qtFontFor(const GdiDeviceFont& device)
{
    const LOGFONT& lf = device.description;
    QFont font;
    if (!lf.lfFaceName.empty())
        font.setFamily(QString::fromStdString(lf.lfFaceName));
    font.setStyleStrategy(QFont::NoAntialias);
    if (lf.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(lf.lfWeight), 100, 900)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setPixelSize(device.pixelHeight);
    if (device.cellHeight) {
        // A cell height: size the face so that ascent + descent comes to it.
        const int cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, device.pixelHeight * device.pixelHeight / cell));
    }
    if (device.pixelWidth > 0) {
        // An average character width: stretch the face horizontally to it,
        // within the range Qt accepts.
        const int average = QFontMetrics(font).averageCharWidth();
        if (average > 0)
            font.setStretch(static_cast<int>(std::clamp(std::lround(100.0 * device.pixelWidth / average), 1L, 4000L)));
    }
    return font;
}

namespace {

class QtTextMeasure : public GdiTextMeasure {
public:
    // A chart measures the same labels in the same fonts at every paint, and
    // laying out a text costs more than drawing it: the last texts' measures
    // are kept (their fonts and texts compared whole).
    GdiTextMetrics measure(const GdiDeviceFont& font, const std::string& text) const override
    {
        for (const Measured& m : measured_)
            if (m.text == text && m.font.pixelHeight == font.pixelHeight && m.font.cellHeight == font.cellHeight &&
                m.font.pixelWidth == font.pixelWidth && m.font.description == font.description)
                return m.metrics;
        const QFontMetrics metrics(qtFontFor(font));
        GdiTextMetrics m;
        m.width = metrics.horizontalAdvance(platform::toQt(text));
        m.ascent = metrics.ascent();
        m.descent = metrics.descent();
        if (measured_.size() == kMeasuredTexts)
            measured_.clear();
        measured_.push_back({font, text, m});
        return m;
    }

private:
    static constexpr size_t kMeasuredTexts = 256;
    struct Measured {
        GdiDeviceFont font;
        std::string text;
        GdiTextMetrics metrics;
    };
    mutable std::vector<Measured> measured_;
};

} // namespace

const GdiTextMeasure& qtTextMeasure()
{
    static const QtTextMeasure measure;
    return measure;
}
