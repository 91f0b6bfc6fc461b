#pragma once
// Open-high-low-close bars: a stroke from high to low, the open tick to the
// left and the close tick to the right.

#include "chartelements/pricequotes.h"

class financeBars : public ohlcQuotes {
public:
    financeBars(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                const TPen& pen, int barSpacing, std::vector<int> high, std::vector<int> low,
                std::vector<int> open, std::vector<int> close);

    void layout(TDC& dc) override;
    void draw(TDC& dc, int lag) override;
    void clearLayout() override;
    TPoint highPoint(int bar) const override;
    TPoint lowPoint(int bar) const override;

private:
    // Per bar the end points of its three segments in drawing order: the
    // stroke from high to low, the open tick, the close tick; the whole
    // series is drawn as one batch of two-point polylines.
    static constexpr int kPointsPerBar = 6;
    // Point `index` (0..5) of a laid-out bar, or (0, 0) outside them.
    TPoint barPoint(int bar, int index) const;
    std::vector<TPoint> segmentEnds_;
    std::vector<int> pointsPerSegment_;
};
