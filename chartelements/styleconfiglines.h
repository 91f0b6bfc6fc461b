#pragma once
// lineConfig: the line styles of a chart (colour, pen style and pen width per
// line item) and the chart background, each once for the screen and once for
// printing, with the line section of the settings file.

#include "chartelements/styleconfigcolors.h"

#include <istream>
#include <ostream>

class lineConfig : public StyleColors {
public:
    lineConfig() = default;
    lineConfig(ColorMap screenColors, ColorMap printColors, PenStyleMap screenStyles, PenStyleMap printStyles,
               WidthMap screenWidths, WidthMap printWidths, TColor screenBackground, TColor printBackground);

    // Like the colours, each map has a replace (set...), a copy (the plural
    // getter) and a lookup by item; a lookup of an item the map lacks adds it
    // with 0 (PS_SOLID, width 0).
    void setScreenStyles(const PenStyleMap& map) { screenStyles_ = map; }
    PenStyleMap screenStyles() const { return screenStyles_; }
    unsigned screenStyle(std::string item) { return screenStyles_[item]; }

    void setPrintStyles(const PenStyleMap& map) { printStyles_ = map; }
    PenStyleMap printStyles() const { return printStyles_; }
    unsigned printStyle(std::string item) { return printStyles_[item]; }

    void setScreenWidths(const WidthMap& map) { screenWidths_ = map; }
    WidthMap screenWidths() const { return screenWidths_; }
    int screenWidth(std::string item) { return screenWidths_[item]; }

    void setPrintWidths(const WidthMap& map) { printWidths_ = map; }
    WidthMap printWidths() const { return printWidths_; }
    int printWidth(std::string item) { return printWidths_[item]; }

    void setScreenBackground(const TColor& color) { screenBackground_ = color; }
    TColor screenBackground() const { return screenBackground_; }
    void setPrintBackground(const TColor& color) { printBackground_ = color; }
    TColor printBackground() const { return printBackground_; }

    // The line section: the title "Line and Background Options", the six
    // lists in field order, then the screen and the print background.
    void writeLineOptions(std::ostream& out) const;
    // Reads the section found from the stream's position over the current
    // values; true when the whole section was read. Entries read before a
    // failure stay.
    bool readLineOptions(std::istream& in);

private:
    PenStyleMap screenStyles_;
    PenStyleMap printStyles_;
    WidthMap screenWidths_;
    WidthMap printWidths_;
    TColor screenBackground_;
    TColor printBackground_;
};
