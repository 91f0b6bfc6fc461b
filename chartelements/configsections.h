#pragma once
// The pieces the line and marker sections of the settings file are made of: a
// title line, then lists of one count line and one "name,value" line per map
// entry, in key order. The readers search forward from where the stream
// stands and store what they read directly into the caller's maps, so a
// section that breaks off keeps the entries read before the break.

#include "chartelements/styleconfigmaps.h"

#include <istream>
#include <ostream>
#include <string>

namespace configsection {

void writeTitle(std::ostream& out, const std::string& title);
// Writes a colour as its RGB number, blue * 65536 + green * 256 + red.
void writeColor(std::ostream& out, TColor color);
void writeList(std::ostream& out, const ColorMap& map);
void writeList(std::ostream& out, const PenStyleMap& map);
void writeList(std::ostream& out, const WidthMap& map);
void writeList(std::ostream& out, const MarkerNameMap& map);

// Skips lines (leading white space and empty lines first) up to the first
// line equal to title; false when the stream ends before one.
bool findTitle(std::istream& in, const std::string& title);
// A number after white space (line ends included); false when none can be read.
bool readColor(std::istream& in, TColor& color);
// Each reads one list into the map, adding or overwriting entries; false
// when the count or an entry cannot be read.
bool readList(std::istream& in, ColorMap& map);
bool readList(std::istream& in, PenStyleMap& map);
bool readList(std::istream& in, WidthMap& map);
bool readList(std::istream& in, MarkerNameMap& map);

} // namespace configsection
