#pragma once
// The parameters the Plot command passes for an indicator's defaults: an edit
// the indicator does not use is disabled and reads 0, and when all three read
// 0 the first becomes the plot length in months x 21 bars.

#include "indicators/catalogue.h"

#include <array>

namespace kestrova::test {

inline std::array<int, 3> plotDefaults(const catalogueEntry& row, int plotMonths = 12)
{
    std::array<int, 3> p{};
    for (int i = 0; i < 3; ++i)
        p[i] = row.parameters[i].used() ? row.parameters[i].defaultValue : 0;
    if (p == std::array<int, 3>{})
        p[0] = plotMonths * 21;
    return p;
}

} // namespace kestrova::test
