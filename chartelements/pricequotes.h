#pragma once
// What the five price renderers share: the readout of the price fields each
// display shows (a date row, then one row per field).

#include "chartelements/quotes.h"
#include "chartelements/volumebars.h"

struct PriceFields {
    bool open = false;
    bool high = false;
    bool low = false;
    bool close = false;
    bool volume = false;
};

class priceQuotes : public quotes {
public:
    void drawReadoutLabels(TDC& dc) const override;
    // values: open, high, low, close, volume; prices "%8.3f ", the volume "%8.0f ".
    void setReadout(TDC& dc, int bar, const std::vector<double>& values, const std::string& date) override;
    void drawReadoutValues(TDC& dc) const override;

protected:
    // Half the body or tick width: barSpacing - 1, capped at cx / upperDivisor and
    // raised to cx / lowerDivisor, cx the window extent of dc; then halved.
    static int halfWidth(const TDC& dc, int barSpacing, int upperDivisor, int lowerDivisor);

    priceQuotes(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                const TPen& pen, PriceFields readoutFields);

private:
    PriceFields readoutFields_;
    std::vector<std::string> valueTexts_;
};

// The displays of open, high, low and close at evenly spaced bars
// (candlesticks and finance bars).
class ohlcQuotes : public priceQuotes {
protected:
    ohlcQuotes(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
               const TPen& pen, int barSpacing, std::vector<int> high, std::vector<int> low, std::vector<int> open,
               std::vector<int> close);

    int barSpacing_; // logical distance between neighbouring bars
};

// The displays whose boxes are as wide as the volume-width x positions make
// them (Equivolume and Candlevolume): they answer the bar whose box holds a
// logical x.
class volumeQuotes : public priceQuotes {
public:
    int barAtX(int x) const override;

protected:
    volumeQuotes(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                 const TPen& pen, PriceFields readoutFields);

private:
    VolumeBarMap barMap_;
};
