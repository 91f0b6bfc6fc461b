/*
 * Builds the default line, marker and font styles that the style tests compare against, keyed by
 * the item names in plotconfig. The line style gives every coloured item a solid pen of width 1
 * and then overrides a few entries: the grid is dotted on screen, and axes and annotations are
 * thicker in print. The marker style covers only the quote and indicator items, with no marker on
 * screen and a distinct shape per item in print. The font style makes a separate font object for
 * each text item and each medium, and it rotates the vertical text items.
 */
#pragma once
// The styles a chart window starts with, as the style tests use them: nine
// line items with both backgrounds white, four marker items, sixteen fonts.

#include "chartelements/plotconfignames.h"
#include "chartelements/styleconfigfonts.h"
#include "chartelements/styleconfiglines.h"
#include "chartelements/styleconfigmarkers.h"

namespace styletest {

inline lineConfig chartLineDefaults()
{
    using namespace plotconfig;
    const TColor red(255, 0, 0), black(0, 0, 0), blue(0, 0, 255), green(0, 255, 0), cyan(0, 255, 255),
        grey(128, 128, 128), magenta(255, 0, 255), white(255, 255, 255);
    // The print colours differ from the screen colours: bands and band highlight print red, while
    // grid and annotations print black.
    ColorMap screenColors{{quotes, red},        {bands, black},       {bandHighlight, black},
                          {indicator1, blue},   {indicator2, green},  {indicator3, cyan},
                          {axes, black},        {grid, grey},         {annotations, magenta}};
    ColorMap printColors{{quotes, red},      {bands, red},        {bandHighlight, red},
                         {indicator1, blue}, {indicator2, green}, {indicator3, cyan},
                         {axes, black},      {grid, black},       {annotations, black}};
    PenStyleMap screenStyles, printStyles;
    WidthMap screenWidths, printWidths;
    // The style and width maps are keyed from screenColors, so all four maps cover the same nine
    // items.
    for (const auto& [item, color] : screenColors) {
        screenStyles[item] = PS_SOLID;
        printStyles[item] = PS_SOLID;
        screenWidths[item] = 1;
        printWidths[item] = 1;
    }
    // These overrides run after the loop so they replace the uniform solid, width 1 values.
    screenStyles[grid] = PS_DOT;
    printWidths[axes] = 3;
    printWidths[annotations] = 2;
    return lineConfig(screenColors, printColors, screenStyles, printStyles, screenWidths, printWidths, white, white);
}

inline markerConfig chartMarkerDefaults()
{
    using namespace plotconfig;
    ColorMap colors;
    MarkerNameMap screenNames;
    WidthMap sizes;
    // Only the quotes and the three indicators carry markers.
    for (const char* item : {quotes, indicator1, indicator2, indicator3}) {
        colors[item] = TColor::Black;
        screenNames[item] = noMarker;
        sizes[item] = 4;
    }
    MarkerNameMap printNames{{quotes, "cross"}, {indicator1, "square"}, {indicator2, "diamond"}, {indicator3, "circle"}};
    // The same colour map and the same size map are passed for screen and print, so only the
    // marker names differ between the two media.
    return markerConfig(colors, colors, screenNames, printNames, sizes, sizes);
}

inline LOGFONT defaultLogFont(const std::string& item)
{
    LOGFONT description;
    description.lfWeight = 400;
    description.lfCharSet = 1;
    description.lfFaceName = "Times New Roman";
    // LOGFONT escapement and orientation are in tenths of a degree, so 900 turns the text a
    // quarter turn.
    if (plotconfig::isVerticalTextItem(item)) {
        description.lfEscapement = 900;
        description.lfOrientation = 900;
    }
    return description;
}

// Separate font objects for every item, screen and print.
inline fontConfig chartFontDefaults()
{
    FontMap screen, print;
    // makeFont is called once for screen and once for print, so the two maps never share a font
    // object.
    for (const char* item : plotconfig::textItems) {
        screen[item] = makeFont(defaultLogFont(item));
        print[item] = makeFont(defaultLogFont(item));
    }
    return fontConfig(screen, print);
}

} // namespace styletest
