#pragma once
// What the placement tests ask of a cascade: each window's title bar stays in
// sight beside the windows opened after it.

#include "platform/base/geometry.h"

#include <algorithm>

namespace kestrova::test {

// How much of a title bar a later window leaves in sight, above or beside it.
inline constexpr int cascadeStep = 40;

// Whether a later frame leaves less than a cascade step of an earlier one's
// title bar in sight, above it or beside it.
inline bool hidesTitleBar(const TRect& later, const TRect& earlier)
{
    if (overlapArea(later, earlier) == 0 || later.top - earlier.top >= cascadeStep)
        return false;
    const int leftShown = std::max(0, later.left - earlier.left), rightShown = std::max(0, earlier.right - later.right);
    return leftShown + rightShown < cascadeStep;
}

} // namespace kestrova::test
