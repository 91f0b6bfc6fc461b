#pragma once
// How tall a line of a chart's text gets in the set-up units the chart is
// laid out in, over the sizes the window may take.

#include "platform/base/gdiobjects.h"
#include "platform/base/geometry.h"

// The height of a line of text in font, in set-up units (the client size
// setup), with the window's client area clientHeight high.
int lineHeightAt(const TFontPtr& font, const char* text, const TSize& setup, int clientHeight);

// The height of a line of text in font, in set-up units (the client size
// setup), at its tallest from the smallest client height the window may
// take (which may lie above the set-up height) to twice the set-up height. A font's sizes are whole pixels, so
// scaled down its line may take a larger share of the window than at the
// set-up size.
int tallestLine(const TFontPtr& font, const char* text, const TSize& setup, const TSize& smallest);
