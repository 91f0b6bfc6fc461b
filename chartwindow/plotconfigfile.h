#pragma once
// "config.ini": the line section, the marker section and the font section,
// in that order. The font section is the title "Font Options" and sixteen
// records, the screen and then the print font of each text item in the font
// item order; a record carries no item name, its position decides the item.

#include "chartelements/styleconfigfonts.h"
#include "chartelements/styleconfiglines.h"
#include "chartelements/styleconfigmarkers.h"

#include <istream>
#include <ostream>

// One font record: height, width, escapement, orientation and weight as
// decimal numbers, then the eight one-byte fields as the raw bytes, each
// field followed by one blank, then the face name and the line end.
void writeFontRecord(std::ostream& out, const LOGFONT& font);
// Reads one record written by writeFontRecord, whatever bytes its one-byte
// fields hold; the face name is cut to 31 characters. False when the stream
// fails on any field.
bool readFontRecord(std::istream& in, LOGFONT& font);

void writePlotConfig(std::ostream& out, const lineConfig& lines, const markerConfig& markers, fontConfig& fonts);

// Reads the three sections over the current styles. A section that breaks off
// keeps what was read of it, and the sections after it are not read. The
// fonts change only when all sixteen records were read: then screenFonts and
// printFonts hold the new fonts and the style object has them too.
void readPlotConfig(std::istream& in, lineConfig& lines, markerConfig& markers, fontConfig& fonts,
                    FontMap& screenFonts, FontMap& printFonts);
