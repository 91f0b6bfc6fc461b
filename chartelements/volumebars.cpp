/*
 * Maps a logical x to the bar whose volume-width box holds it. Each bar is keyed by its right
 * edge, so `lower_bound` finds the first edge at or right of x.
 */
#include "chartelements/volumebars.h"

#include "chartelements/coordinate.h"

int volumeBoxLeft(const std::vector<int>& x, int bar)
{
    return bar > 0 ? x[bar - 1] : 0;
}

VolumeBarMap::VolumeBarMap(const std::vector<int>& x, int firstBar, int lastBar)
{
    if (firstBar < 0 || lastBar < firstBar || lastBar >= static_cast<int>(x.size()))
        return;
    for (int i = firstBar; i <= lastBar; ++i)
        barOfRightEdge_[x[i]] = i;
    // This extra key at ten times the last right edge makes an x past the last box still give the
    // last bar.
    barOfRightEdge_[toCoordinate(10.0 * x[lastBar])] = lastBar;
    // Key 0 makes an x at or below 0 give the first bar. A bar whose right edge is 0 is
    // overwritten here.
    barOfRightEdge_[0] = firstBar;
}

int VolumeBarMap::barAt(int x) const
{
    const auto it = barOfRightEdge_.lower_bound(x);
    return it == barOfRightEdge_.end() ? 0 : it->second;
}
