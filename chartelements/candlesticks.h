#pragma once
// Candlesticks: per bar a wick from low to high and a body between open and
// close, hollow when rising, filled when falling.

#include "chartelements/candlebodies.h"
#include "chartelements/pricequotes.h"

class candlesticks : public ohlcQuotes {
public:
    candlesticks(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                 const TPen& pen, int barSpacing, std::vector<int> high, std::vector<int> low,
                 std::vector<int> open, std::vector<int> close);

    void layout(TDC& dc) override;
    void draw(TDC& dc, int lag) override;
    void clearLayout() override;
    TPoint highPoint(int bar) const override;
    TPoint lowPoint(int bar) const override;

private:
    CandleBodies candles_;
};
