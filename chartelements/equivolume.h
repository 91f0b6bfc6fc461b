#pragma once
// Equivolume: one box per bar from its low to its high, as wide as the
// volume-width x positions make it (the previous bar's x to its own).

#include "chartelements/pricequotes.h"

class equiVolume : public volumeQuotes {
public:
    equiVolume(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
               const TPen& pen, std::vector<int> high, std::vector<int> low, std::vector<int> volume);

    void layout(TDC& dc) override;
    void draw(TDC& dc, int lag) override;
    void clearLayout() override;
    std::vector<std::string> annotationNames() const override;
    // The middle of the box's top (bottom) edge.
    TPoint highPoint(int bar) const override;
    TPoint lowPoint(int bar) const override;

private:
    std::vector<TPoint> boxTopLeft_;
    std::vector<TPoint> boxBottomRight_;
};
