#pragma once
// The drawing objects of the GDI vocabulary: colours, pens, brushes and fonts.
// They are plain values (copies are cheap and interchangeable, as copies of one
// system handle were); a device context selects copies of them. Fonts are
// shared through TFontPtr so that a font stays alive while any style map,
// page or chart element still refers to it.

#include "platform/base/geometry.h"
#include "platform/base/wintypes.h"

#include <cstdint>
#include <memory>
#include <string>

using COLORREF = std::uint32_t;

// 0x00bbggrr, as the colour is stored in the settings files.
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}

class TColor {
public:
    static const TColor Black;
    static const TColor White;

    constexpr TColor() = default;
    constexpr TColor(COLORREF value) : value_(value) {}
    constexpr TColor(unsigned r, unsigned g, unsigned b) : value_(RGB(r, g, b)) {}

    constexpr COLORREF GetValue() const { return value_; }
    constexpr operator COLORREF() const { return value_; }
    constexpr unsigned Red() const { return value_ & 0xFFu; }
    constexpr unsigned Green() const { return (value_ >> 8) & 0xFFu; }
    constexpr unsigned Blue() const { return (value_ >> 16) & 0xFFu; }

    friend constexpr bool operator==(TColor a, TColor b) { return a.value_ == b.value_; }

private:
    COLORREF value_ = 0;
};

// Pen styles (the codes stored in the settings files).
constexpr UINT PS_SOLID = 0;
constexpr UINT PS_DASH = 1;
constexpr UINT PS_DOT = 2;
constexpr UINT PS_DASHDOT = 3;
constexpr UINT PS_DASHDOTDOT = 4;

// The logical description of a pen, as GetObject reads it back.
struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    TPoint lopnWidth; // x holds the width; y is unused
    COLORREF lopnColor = 0;
};

class TPen {
public:
    // width in logical units of the context the pen is drawn on; 0 draws one pixel wide.
    explicit TPen(TColor color, int width = 1, UINT style = PS_SOLID);
    explicit TPen(const LOGPEN& description);

    void GetObject(LOGPEN& description) const { description = description_; }
    TColor GetColor() const { return description_.lopnColor; }
    int GetWidth() const { return description_.lopnWidth.x; }
    UINT GetStyle() const { return description_.lopnStyle; }

    friend bool operator==(const TPen& a, const TPen& b)
    {
        return a.description_.lopnStyle == b.description_.lopnStyle &&
               a.description_.lopnWidth == b.description_.lopnWidth &&
               a.description_.lopnColor == b.description_.lopnColor;
    }

private:
    LOGPEN description_;
};

// A solid brush of one colour, or the null brush that leaves interiors untouched.
class TBrush {
public:
    explicit TBrush(TColor color) : color_(color) {}
    static TBrush Null() { return TBrush(); }

    bool IsNull() const { return null_; }
    TColor GetColor() const { return color_; }

    friend bool operator==(const TBrush& a, const TBrush& b)
    {
        return a.null_ == b.null_ && (a.null_ || a.color_ == b.color_);
    }

private:
    TBrush() : null_(true) {}
    TColor color_;
    bool null_ = false;
};

// The logical description of a font, held verbatim: every field, including the
// one-byte ones and the face name, reads back exactly as it was given, so a
// record can be written to a settings file and read in unchanged.
struct LOGFONT {
    std::int32_t lfHeight = 0;      // logical units; < 0 character height, > 0 cell height, 0 default
    std::int32_t lfWidth = 0;       // 0: the face's own proportions
    std::int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise (900 reads bottom to top)
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;      // 0 and 400 normal, 700 bold
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName;

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

// A font made from a LOGFONT. A font of height 0 is drawn with a character
// height of 12 points on the device it is drawn on (16 pixels at 96 dpi).
class TFont {
public:
    explicit TFont(const LOGFONT& description) : description_(description) {}

    void GetObject(LOGFONT& description) const { description = description_; }
    const LOGFONT& Description() const { return description_; }

    friend bool operator==(const TFont& a, const TFont& b) { return a.description_ == b.description_; }

private:
    LOGFONT description_;
};

using TFontPtr = std::shared_ptr<TFont>;

inline TFontPtr makeFont(const LOGFONT& description) { return std::make_shared<TFont>(description); }

// Character height of a font of height 0, in points.
constexpr int kDefaultFontPoints = 12;
