#pragma once
// The vocabulary of the plot styles: the settings file and its section titles,
// the style items, the marker shapes and the order of the font records. Every
// part of the program that names a style item, a section or a marker uses
// these constants. They are compile-time texts, so other static objects may
// use them while the program starts.

#include <array>
#include <string>

namespace plotconfig {

// Text items: the keys of the font maps ("annotations" is a line item too).
inline constexpr const char* xAxisLabels = "x-axis labels";
inline constexpr const char* xAxisVertLabels = "x-axis vert labels";
inline constexpr const char* yAxisLabels = "y-axis labels";
inline constexpr const char* legend = "legend";
inline constexpr const char* yAxisTitle = "y-axis title";
inline constexpr const char* plotTitle = "plot title";
inline constexpr const char* readout = "readout";
inline constexpr const char* annotations = "annotations";
inline constexpr std::array<const char*, 8> textItems = {
    xAxisLabels, xAxisVertLabels, yAxisLabels, legend, yAxisTitle, plotTitle, readout, annotations,
};

// Section titles of the settings file.
inline constexpr const char* lineSectionTitle = "Line and Background Options";
inline constexpr const char* markerSectionTitle = "Marker Options";
inline constexpr const char* fontSectionTitle = "Font Options";

// The settings file, in the current directory.
inline constexpr const char* configFileName = "config.ini";

// Marker shapes; "None" draws no marker.
inline constexpr const char* noMarker = "None";
inline constexpr std::array<const char*, 9> markerNames = {
    noMarker, "cross", "x", "square", "filled square", "diamond", "filled diamond", "circle", "filled circle",
};

// The order of the font records in the font section.
inline constexpr std::array<const char*, 8> fontItemOrder = {
    yAxisLabels, xAxisLabels, xAxisVertLabels, yAxisTitle, legend, plotTitle, readout, annotations,
};

// Line items: the keys of the line maps (with "annotations"); "quotes" and
// the three indicators are the keys of the marker maps too.
inline constexpr const char* axes = "axes";
inline constexpr const char* quotes = "quotes";
inline constexpr const char* indicator1 = "indicator 1";
inline constexpr const char* indicator2 = "indicator 2";
inline constexpr const char* indicator3 = "indicator 3";
inline constexpr const char* grid = "grid";
inline constexpr const char* bands = "bands";
inline constexpr const char* bandHighlight = "band highlight";
inline constexpr std::array<const char*, 8> lineItems = {
    axes, quotes, indicator1, indicator2, indicator3, grid, bands, bandHighlight,
};

// The text items drawn rotated by 90 degrees.
inline bool isVerticalTextItem(const std::string& item) { return item == yAxisTitle || item == xAxisVertLabels; }

} // namespace plotconfig
