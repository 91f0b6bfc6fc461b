#pragma once
// What the placement tests ask of windows opened one after another, each
// above the ones before: none opens exactly on another, and each leaves at
// least half of every earlier window's title bar in sight.

#include "platform/base/geometry.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestrova::test {

// The share of the title bar (titleBar pixels high) along the top of frame
// that the frames above it leave in sight, counted a pixel row at a time.
inline double titleBarShownShare(const TRect& frame, const std::vector<TRect>& above, int titleBar)
{
    const int width = frame.Width();
    std::int64_t shown = 0;
    for (int y = frame.top; y < frame.top + titleBar; ++y) {
        std::vector<std::pair<int, int>> spans;
        for (const TRect& r : above)
            if (r.top <= y && y < r.bottom && r.left < frame.right && r.right > frame.left)
                spans.emplace_back(std::max(r.left, frame.left), std::min(r.right, frame.right));
        std::sort(spans.begin(), spans.end());
        int covered = 0, reach = frame.left;
        for (const auto& [from, to] : spans) {
            covered += std::max(0, to - std::max(from, reach));
            reach = std::max(reach, to);
        }
        shown += width - covered;
    }
    return double(shown) / (double(width) * titleBar);
}

// Whether the frame at index (of frames opened in this order) shows at least
// half its title bar beneath the ones opened after it.
inline bool titleBarHalfInSight(const std::vector<TRect>& frames, std::size_t index, int titleBar)
{
    const std::vector<TRect> above(frames.begin() + static_cast<std::ptrdiff_t>(index) + 1, frames.end());
    return titleBarShownShare(frames[index], above, titleBar) >= 0.5;
}

// Whether every frame but the last shows at least half its title bar.
inline bool everyTitleBarHalfInSight(const std::vector<TRect>& frames, int titleBar)
{
    for (std::size_t i = 0; i + 1 < frames.size(); ++i)
        if (!titleBarHalfInSight(frames, i, titleBar))
            return false;
    return true;
}

} // namespace kestrova::test
