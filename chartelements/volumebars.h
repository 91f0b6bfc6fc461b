#pragma once
// The bar boxes of the volume-width displays (Equivolume, Candlevolume): the
// box of bar i runs from the previous bar's x to its own; bar 0 starts at 0.

#include <map>
#include <vector>

int volumeBoxLeft(const std::vector<int>& x, int bar);

// From a logical x to the bar whose box holds it (left edge excluded, right
// edge included); x beyond the last box, up to ten times its right edge,
// gives the last bar; x at or below 0 and below every box the first bar.
class VolumeBarMap {
public:
    VolumeBarMap(const std::vector<int>& x, int firstBar, int lastBar);
    // 0 (no answer) beyond every key.
    int barAt(int x) const;

private:
    std::map<int, int> barOfRightEdge_;
};
