/*
 * Supplies a font-free text measure: sizes follow from the device font's pixel height and width
 * alone, one width step per byte of the text.
 */
#include "platform/base/gditext.h"

namespace {

class HeadlessTextMeasure : public GdiTextMeasure {
public:
    GdiTextMetrics measure(const GdiDeviceFont& font, const std::string& text) const override
    {
        // A cell height covers ascent plus a quarter descent, so the character height is four
        // fifths: a 20-pixel cell gives ascent 16, descent 4.
        const int c = font.cellHeight ? font.pixelHeight * 4 / 5 : font.pixelHeight;
        const int charHeight = c < 1 ? 1 : c;
        GdiTextMetrics m;
        m.ascent = charHeight;
        m.descent = charHeight / 4;
        const int charWidth = font.pixelWidth > 0 ? font.pixelWidth : charHeight / 2;
        m.width = static_cast<int>(text.size()) * (charWidth > 0 ? charWidth : 1);
        return m;
    }
};

} // namespace

const GdiTextMeasure& headlessTextMeasure()
{
    static const HeadlessTextMeasure measure;
    return measure;
}
