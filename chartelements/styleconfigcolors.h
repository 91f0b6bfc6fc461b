#pragma once
// The colour of every item of a style, once for the screen and once for
// printing: what the line styles and the marker styles both keep. Replace,
// copy and lookup per map; a lookup of an item the map lacks adds it black.

#include "chartelements/styleconfigmaps.h"

#include <utility>

class StyleColors {
public:
    void setScreenColors(const ColorMap& map) { screenColors_ = map; }
    ColorMap screenColors() const { return screenColors_; }
    TColor screenColor(std::string item) { return screenColors_[item]; }

    void setPrintColors(const ColorMap& map) { printColors_ = map; }
    ColorMap printColors() const { return printColors_; }
    TColor printColor(std::string item) { return printColors_[item]; }

protected:
    StyleColors() = default;
    StyleColors(ColorMap screenColors, ColorMap printColors)
        : screenColors_(std::move(screenColors)), printColors_(std::move(printColors))
    {
    }

    ColorMap screenColors_;
    ColorMap printColors_;
};
