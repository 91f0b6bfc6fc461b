#pragma once
// Fonts of the drawing contexts on Qt: a device font as a QFont, and text
// measured with the real glyphs. Glyphs are not antialiased.

#include "platform/base/gditext.h"

#include <QFont>

QFont qtFontFor(const GdiDeviceFont& font);

// Measures with QFontMetrics; contexts that convert but never draw (the chart
// panes' coordinate contexts) take it so that their text extents match the
// screen.
const GdiTextMeasure& qtTextMeasure();
