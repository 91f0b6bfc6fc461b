#pragma once
// The styles a chart window starts with before "config.ini" is read: the pens
// of the nine line items and the two backgrounds, the markers of the price
// series and the three indicator lines, the fonts of the eight text items,
// and the eight shared marker objects.

#include "chartelements/marker.h"
#include "chartelements/styleconfigfonts.h"
#include "chartelements/styleconfiglines.h"
#include "chartelements/styleconfigmarkers.h"

#include <map>
#include <memory>
#include <string>

lineConfig defaultLineStyle();
markerConfig defaultMarkerStyle();

// "Times New Roman", weight 400, character set 1; the rotated items
// ("x-axis vert labels", "y-axis title") have escapement and orientation 900.
LOGFONT defaultFontDescription(const std::string& item);
// A separate font object for every text item.
FontMap defaultFonts();

// One marker per shape name ("None" has none), each with its own black,
// 1-pixel solid pen and half size 4.
using MarkerSet = std::map<std::string, std::unique_ptr<Marker>>;
MarkerSet makeMarkerSet();
