#pragma once
// fontConfig: the font of every text item of a chart, once for the screen and
// once for printing. The model shares its fonts with the chart window and the
// Fonts page (TFontPtr); a font replaced in the model stays valid for as long
// as anything else still refers to it.

#include "chartelements/styleconfigmaps.h"

#include <utility>

class fontConfig {
public:
    fontConfig() = default;
    fontConfig(FontMap screenFonts, FontMap printFonts)
        : screenFonts_(std::move(screenFonts)), printFonts_(std::move(printFonts))
    {
    }

    // Replace, copy (referring to the same font objects) and lookup; a lookup
    // of an item the map lacks adds it with a null font.
    void setScreenFonts(const FontMap& map) { screenFonts_ = map; }
    FontMap screenFonts() const { return screenFonts_; }
    TFontPtr screenFont(std::string item) { return screenFonts_[item]; }

    void setPrintFonts(const FontMap& map) { printFonts_ = map; }
    FontMap printFonts() const { return printFonts_; }
    TFontPtr printFont(std::string item) { return printFonts_[item]; }

private:
    FontMap screenFonts_;
    FontMap printFonts_;
};
