/*
 * Builds the default plot styles: line pens and backgrounds, marker choices per item, font
 * descriptions and the shared marker objects. The line and marker maps are filled per item from
 * the plotconfig names and moved into the config objects, so each call returns fresh maps.
 */
#include "chartelements/plotstyledefaults.h"

#include "chartelements/plotconfignames.h"

#include <utility>

using namespace plotconfig;

lineConfig defaultLineStyle()
{
    const TColor red(255, 0, 0), black(0, 0, 0), blue(0, 0, 255), green(0, 255, 0), cyan(0, 255, 255),
        grey(128, 128, 128), magenta(255, 0, 255), white(255, 255, 255);
    ColorMap screenColors{{quotes, red},      {bands, black},      {bandHighlight, black},
                          {indicator1, blue}, {indicator2, green}, {indicator3, cyan},
                          {axes, black},      {grid, grey},        {annotations, magenta}};
    ColorMap printColors{{quotes, red},      {bands, red},        {bandHighlight, red},
                         {indicator1, blue}, {indicator2, green}, {indicator3, cyan},
                         {axes, black},      {grid, black},       {annotations, black}};
    PenStyleMap screenStyles, printStyles;
    WidthMap screenWidths, printWidths;
    // The screen colour map fixes the set of line items: each item in it gets a solid pen of width
    // 1 for screen and print, and the lines after the loop override only the exceptions.
    for (const auto& [item, color] : screenColors) {
        screenStyles[item] = PS_SOLID;
        printStyles[item] = PS_SOLID;
        screenWidths[item] = 1;
        printWidths[item] = 1;
    }
    // Only these three entries differ from the loop's defaults: a dotted grid on screen, and wider
    // axes (3) and annotations (2) on paper.
    screenStyles[grid] = PS_DOT;
    printWidths[axes] = 3;
    printWidths[annotations] = 2;
    return lineConfig(std::move(screenColors), std::move(printColors), std::move(screenStyles), std::move(printStyles),
                      std::move(screenWidths), std::move(printWidths), white, white);
}

markerConfig defaultMarkerStyle()
{
    ColorMap colors;
    MarkerNameMap screenShapes;
    WidthMap sizes;
    // On screen each of the four marker items starts with noMarker, so its line shows no markers;
    // printing copies the black colours and size 4 but gives each item a different shape.
    for (const char* item : {quotes, indicator1, indicator2, indicator3}) {
        colors[item] = TColor::Black;
        screenShapes[item] = noMarker;
        sizes[item] = 4;
    }
    MarkerNameMap printShapes{
        {quotes, "cross"}, {indicator1, "square"}, {indicator2, "diamond"}, {indicator3, "circle"}};
    ColorMap printColors = colors;
    WidthMap printSizes = sizes;
    return markerConfig(std::move(colors), std::move(printColors), std::move(screenShapes), std::move(printShapes),
                        std::move(sizes), std::move(printSizes));
}

LOGFONT defaultFontDescription(const std::string& item)
{
    LOGFONT description;
    description.lfWeight = 400;
    description.lfCharSet = 1;
    description.lfFaceName = "Times New Roman";
    if (isVerticalTextItem(item)) {
        // Escapement and orientation are in tenths of a degree, so 900 turns the text by 90
        // degrees.
        description.lfEscapement = 900;
        description.lfOrientation = 900;
    }
    return description;
}

FontMap defaultFonts()
{
    FontMap fonts;
    for (const char* item : fontItemOrder)
        fonts[item] = makeFont(defaultFontDescription(item));
    return fonts;
}

MarkerSet makeMarkerSet()
{
    const TPen pen(TColor::Black, 1, PS_SOLID);
    constexpr int halfSize = 4;
    MarkerSet markers;
    // Each name in plotconfig::markerNames except noMarker gets a key here, spelled the same,
    // since shape names taken from the marker maps are what get looked up.
    markers["cross"] = std::make_unique<crossMarker>(pen, halfSize);
    markers["diamond"] = std::make_unique<diamondMarker>(pen, halfSize);
    markers["square"] = std::make_unique<squareMarker>(pen, halfSize);
    markers["x"] = std::make_unique<xMarker>(pen, halfSize);
    markers["circle"] = std::make_unique<circleMarker>(pen, halfSize);
    markers["filled diamond"] = std::make_unique<filledDiamondMarker>(pen, halfSize);
    markers["filled square"] = std::make_unique<filledSquareMarker>(pen, halfSize);
    markers["filled circle"] = std::make_unique<filledCircleMarker>(pen, halfSize);
    return markers;
}
