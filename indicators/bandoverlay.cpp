/*
 * Hands the band overlays' lines to the chart and gives the vertical extent of a run of bars: the
 * price highs and lows, widened by the upper and lower bands where those reach further. barsOf
 * clips a bar range to what a series holds, and highestOf and lowestOf return no value for an
 * empty clip instead of reading an element.
 */
#include "indicators/bandoverlay.h"

#include "indicators/plotwin.h"
#include "indicators/arithmetic.h"

#include <algorithm>
#include <optional>

namespace {

// The elements of bars firstBar to lastBar that the series holds.
std::span<const double> barsOf(const std::vector<double>& series, int firstBar, int lastBar)
{
    const long size = static_cast<long>(series.size());
    // Example: with 10 elements, bars -3 to 20 give elements 0 to 9; bars 12 to 20 give first 10
    // and end 10, so nothing; lastBar below firstBar also clamps end to first, so nothing.
    const long first = std::clamp<long>(firstBar, 0, size);
    const long end = std::clamp<long>(static_cast<long>(lastBar) + 1, first, size);
    return std::span<const double>(series).subspan(static_cast<std::size_t>(first),
                                                   static_cast<std::size_t>(end - first));
}

std::optional<double> highestOf(const std::vector<double>& series, int firstBar, int lastBar)
{
    const std::span<const double> range = barsOf(series, firstBar, lastBar);
    if (range.empty())
        return std::nullopt;
    return *rangeMax(range.begin(), range.end());
}

std::optional<double> lowestOf(const std::vector<double>& series, int firstBar, int lastBar)
{
    const std::span<const double> range = barsOf(series, firstBar, lastBar);
    if (range.empty())
        return std::nullopt;
    return *rangeMin(range.begin(), range.end());
}

} // namespace

void bandOverlay::plotBands(plotWin* window)
{
    if (!window)
        return;
    // An empty middle band means no band was computed, so the highs and lows go out as the outer
    // lines with no middle.
    if (!calcState.middleBand.empty())
        window->setupBands(calcState.upperBand, calcState.middleBand, calcState.lowerBand);
    else
        window->setupBands(high, {}, low);
}

double bandOverlay::bandsHigh(int firstBar, int lastBar) const
{
    std::optional<double> result = highestOf(high, firstBar, lastBar);
    const std::optional<double> band = highestOf(calcState.upperBand, firstBar, lastBar);
    // The band replaces the price extreme only when it exists and lies beyond it; when neither
    // series covers the bars, the result is 0.
    if (band && (!result || *band > *result))
        result = band;
    return result.value_or(0.0);
}

double bandOverlay::bandsLow(int firstBar, int lastBar) const
{
    std::optional<double> result = lowestOf(low, firstBar, lastBar);
    const std::optional<double> band = lowestOf(calcState.lowerBand, firstBar, lastBar);
    if (band && (!result || *band < *result))
        result = band;
    return result.value_or(0.0);
}
