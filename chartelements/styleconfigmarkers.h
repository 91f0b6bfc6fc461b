#pragma once
// markerConfig: the marker styles of the price series and the indicator lines
// (colour, shape name and half size per item), once for the screen and once
// for printing, with the marker section of the settings file.

#include "chartelements/styleconfigcolors.h"

#include <istream>
#include <ostream>

class markerConfig : public StyleColors {
public:
    markerConfig() = default;
    markerConfig(ColorMap screenColors, ColorMap printColors, MarkerNameMap screenStyles, MarkerNameMap printStyles,
                 WidthMap screenSizes, WidthMap printSizes);

    // Like the colours: replace, copy and lookup per map; a lookup of an item
    // the map lacks adds it with an empty marker name or size 0.
    void setScreenStyles(const MarkerNameMap& map) { screenStyles_ = map; }
    MarkerNameMap screenStyles() const { return screenStyles_; }
    std::string screenStyle(std::string item) { return screenStyles_[item]; }

    void setPrintStyles(const MarkerNameMap& map) { printStyles_ = map; }
    MarkerNameMap printStyles() const { return printStyles_; }
    std::string printStyle(std::string item) { return printStyles_[item]; }

    void setScreenSizes(const WidthMap& map) { screenSizes_ = map; }
    WidthMap screenSizes() const { return screenSizes_; }
    int screenSize(std::string item) { return screenSizes_[item]; }

    void setPrintSizes(const WidthMap& map) { printSizes_ = map; }
    WidthMap printSizes() const { return printSizes_; }
    int printSize(std::string item) { return printSizes_[item]; }

    // The marker section: the title "Marker Options" and the six lists in
    // field order.
    void writeMarkerOptions(std::ostream& out) const;
    // Reads the section found from the stream's position over the current
    // values; true when the whole section was read. Entries read before a
    // failure stay.
    bool readMarkerOptions(std::istream& in);

private:
    MarkerNameMap screenStyles_;
    MarkerNameMap printStyles_;
    WidthMap screenSizes_;
    WidthMap printSizes_;
};
