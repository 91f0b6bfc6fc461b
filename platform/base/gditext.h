#pragma once
// Measuring text for a device context. A context resolves its selected font to
// a size in device pixels and asks a GdiTextMeasure for the metrics of a text.
// The headless measure below needs no window system (every character is half
// as wide as the character height); the user interface supplies one that
// measures with the real fonts.

#include "platform/base/gdiobjects.h"

#include <string>

// A font as drawn on one device.
struct GdiDeviceFont {
    LOGFONT description;
    int pixelHeight = 16;    // in device pixels, at least 1
    bool cellHeight = false; // pixelHeight is the cell height (ascent + descent), not the character height
    int pixelWidth = 0;      // average character width in device pixels; 0: the face's own proportions
};

// Device pixels, along the baseline and across it, before any rotation.
struct GdiTextMetrics {
    int width = 0;
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
};

class GdiTextMeasure {
public:
    virtual ~GdiTextMeasure() = default;
    virtual GdiTextMetrics measure(const GdiDeviceFont& font, const std::string& text) const = 0;
};

// Character height c: ascent c, descent c / 4, and c / 2 per character (or
// the font's average width when it has one).
const GdiTextMeasure& headlessTextMeasure();
