#pragma once
// Which symbols can be plotted: the one rule that the main window's Plot and
// a chart's "Select:" list both apply, so that the list never refuses a
// symbol the main window plots.

#include <string_view>

// A symbol names a history to plot when it is not empty and holds no blank,
// which no stored symbol does. Letters of any script, or digits alone, make
// a symbol as well as ASCII letters do.
inline bool isPlottableSymbol(std::string_view symbol)
{
    return !symbol.empty() && symbol.find(' ') == std::string_view::npos;
}
