/*
 * Works the axis scale arithmetic. chooseScale fits a range into a few thousand logical units,
 * with span and offset on whole thousands. defaultTicks steps that span by 1000, and
 * makeTickLabels turns each tick back into its value, written as decimal text.
 */
#include "chartelements/axisscale.h"

#include "chartelements/coordinate.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

AxisScale chooseScale(double max, double min)
{
    AxisScale result;
    double scale = 1000.0;
    // Starting from thousandths, the loops bring r into 4000 to 10000: tenfold steps into 1000 to
    // 30000, then halving or doubling. For example, max 105 and min 100 give r 5000, which needs
    // no step. The result is scale 1000, top 106000, bottom 100000, span 6000 and offset 100000.
    double r = (max - min) * scale;
    double lo = min * scale;
    if (!(r >= 1e-100) || !std::isfinite(r) || !std::isfinite(lo))
        return result;
    const auto multiply = [&](double factor) {
        r *= factor;
        lo *= factor;
        scale *= factor;
    };
    while (r > 30000)
        multiply(0.1);
    while (r < 1000)
        multiply(10);
    while (r > 10000)
        multiply(0.5);
    while (r < 4000)
        multiply(2);

    // Whole thousands, kept in doubles so that no range can overflow before the clamped conversion.
    double top = (std::trunc(max * scale * 0.001) + 1) * 1000;
    double bottom = std::trunc(0.001 * lo) * 1000;
    // trunc rounds negative values up, toward zero. Taking off the extra thousand keeps bottom at
    // or below lo and top at or above max * scale.
    if (max < 0) {
        top -= 1000;
        bottom -= 1000;
    } else if (lo < 0) {
        bottom -= 1000;
    }
    result.span = toCoordinate(top - bottom);
    result.offset = toCoordinate(bottom);
    result.scale = scale;
    return result;
}

std::vector<int> defaultTicks(int span)
{
    std::vector<int> ticks;
    // A span under 1000 gives the single tick 0.
    const int n = span / 1000 + 1;
    for (int i = 0; i < n; ++i)
        ticks.push_back(i * 1000);
    return ticks;
}

namespace {

std::string tickLabel(double thousandths)
{
    if (!std::isfinite(thousandths))
        return "0";
    const double below = std::floor(thousandths), above = std::ceil(thousandths);
    // A tie goes to the upper value: 2.5 gives 3, and -2.5 gives -2.
    const double nearest = (thousandths - below < above - thousandths) ? below : above;
    constexpr double limit = 9.0e18;
    // The clamp keeps the conversion within the 64-bit range.
    const std::int64_t m = static_cast<std::int64_t>(std::fmax(-limit, std::fmin(limit, nearest)));
    int digits = 0;
    // For example, 1050 thousandths gives two decimals, "1.05", and -6000 gives "-6".
    if (m % 10 != 0)
        digits = 3;
    else if (m % 100 != 0)
        digits = 2;
    else if (m % 1000 != 0)
        digits = 1;
    const std::uint64_t magnitude = m < 0 ? static_cast<std::uint64_t>(-m) : static_cast<std::uint64_t>(m);
    std::string label = m < 0 ? "-" : "";
    label += std::to_string(magnitude / 1000);
    if (digits > 0) {
        std::string fraction = std::to_string(magnitude % 1000);
        fraction.insert(0, 3 - fraction.size(), '0');
        label += "." + fraction.substr(0, digits);
    }
    return label;
}

} // namespace

std::vector<std::string> makeTickLabels(const std::vector<int>& ticks, double scale, double offset)
{
    std::vector<std::string> labels;
    labels.reserve(ticks.size());
    for (int t : ticks)
        labels.push_back(tickLabel((t + offset) * 1000.0 / scale));
    return labels;
}
