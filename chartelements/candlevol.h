#pragma once
// Candlevolume: candles whose bodies fill the whole box of the bar, the box
// as wide as the volume-width x positions make it, the wicks at its middle.

#include "chartelements/candlebodies.h"
#include "chartelements/pricequotes.h"

class candleVol : public volumeQuotes {
public:
    candleVol(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
              const TPen& pen, std::vector<int> open, std::vector<int> high, std::vector<int> low,
              std::vector<int> close, std::vector<int> volume);

    void layout(TDC& dc) override;
    void draw(TDC& dc, int lag) override;
    void clearLayout() override;
    std::vector<std::string> annotationNames() const override;
    TPoint highPoint(int bar) const override;
    TPoint lowPoint(int bar) const override;

private:
    CandleBodies candles_;
};
