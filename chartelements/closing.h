#pragma once
// Closing prices: a line through the closes, with a marker at each close when
// one is attached. Its extremes, trend lines and regression use the closes.

#include "chartelements/pricequotes.h"

class closing : public priceQuotes {
public:
    closing(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
            const TPen& pen, Marker* marker, bool showMarkers, std::vector<int> close);

    void layout(TDC& dc) override;
    void draw(TDC& dc, int lag) override;
    void clearLayout() override;
    TPoint highPoint(int bar) const override;
    TPoint lowPoint(int bar) const override;
    int highest(int first, int last) const override;
    int lowest(int first, int last) const override;
    bool trendLineThrough(int barA, int barB, bool support, TPoint& p1, TPoint& p2, int extend) const override;
    void regressionOver(int first, int last, int projection, int& maxDeviation, TPoint& p1, TPoint& p2) const override;

private:
    std::vector<TPoint> points_;
};
