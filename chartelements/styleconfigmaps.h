#pragma once
// The maps of the plot style model: item name to value, ordered by the name
// byte by byte, so iteration (and the settings file, and the item lists of the
// style pages) follows that order. A lookup of an item the map lacks adds it
// with the value type's zero value.

#include "platform/base/gdiobjects.h"

#include <map>
#include <string>

using ColorMap = std::map<std::string, TColor>;
using PenStyleMap = std::map<std::string, unsigned>; // PS_SOLID .. PS_DASHDOTDOT
using WidthMap = std::map<std::string, int>;         // pen widths, marker half sizes
using MarkerNameMap = std::map<std::string, std::string>;
// Fonts are shared: every copy of a font map refers to the same font objects,
// and a font lives as long as any map, page or chart element refers to it.
using FontMap = std::map<std::string, TFontPtr>;
