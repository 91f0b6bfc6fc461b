#pragma once
// Open-high-low-close bars: a stroke from high to low, the open tick to the
// left and the close tick to the right.

#include "chartelements/pricequotes.h"

class financeBars : public ohlcQuotes {
public:
    financeBars(TWindow* parent, const std::vector<int>& x, int firstBar, int lastBar, const std::string& name,
                const TPen& pen, int barSpacing, const std::vector<int>& high, const std::vector<int>& low,
                const std::vector<int>& open, const std::vector<int>& close);

    void layout(TDC& dc) override;
    void draw(TDC& dc, int lag) override;
    void clearLayout() override;
    TPoint highPoint(int bar) const override;
    TPoint lowPoint(int bar) const override;

private:
    std::vector<TPoint> strokeTop_;
    std::vector<TPoint> strokeBottom_;
    std::vector<TPoint> openFrom_;
    std::vector<TPoint> openTo_;
    std::vector<TPoint> closeFrom_;
    std::vector<TPoint> closeTo_;
};
