/*
 * A chart that records, in call order, each operation the engine calls on a plotWin, so a test can
 * check which operations ran and with what arguments. Every override appends its operation name to
 * calls and copies its arguments into one per-kind list. The five price displays go through
 * recordPrices into priceCalls, plotDouble and plotTriple go into lineCalls, setupBands goes into
 * bandCalls and addHorizontalLine goes into horizontalLines, while setMarkersOnly leaves only its
 * name. A test pairs an entry of calls with a list entry by counting the earlier calls of the same
 * kind. The class itself never clears these vectors, so one instance accumulates across runs.
 */
#pragma once
// A chart that keeps every call it receives, with copies of its arguments, for
// tests of what the engine hands to a chart window.

#include "indicators/plotwin.h"

#include <string>
#include <utility>
#include <vector>

namespace kestrova::test {

// One call of a price-display operation. `prices` holds the price series in
// the order they were passed (for example open, high, low, close).
struct recordedPriceCall {
    std::vector<int> labelPositions;
    std::vector<int> barPositions;
    std::vector<std::string> labels;
    int firstBar = 0;
    int lastBar = 0;
    std::vector<std::vector<double>> prices;
    std::vector<double> upperBand;
    std::vector<double> middleBand;
    std::vector<double> lowerBand;
    // Band settings are copied as given, with no check against the band series.
    double bandIncrement = 0.0;
    int bandCount = 0;
    std::vector<int> dates;
    // Only the pointer is kept, not the string. Reading the symbol through it later needs the
    // caller's string to still be alive.
    std::string* symbol = nullptr;
    bool grid = false;
    bool newData = false;
};

// One call of plotDouble (two lines) or plotTriple (three lines).
struct recordedLineCall {
    // Holds two series after plotDouble and three after plotTriple. legends runs parallel to it.
    std::vector<std::vector<double>> lines;
    std::vector<std::string> legends;
    std::string title;
    // The scale and the three flags are stored unchanged, so a test sees exactly what the engine
    // chose.
    double scaleMin = 0.0;
    double scaleIncrement = 0.0;
    double scaleMax = 0.0;
    bool usePriceScale = false;
    bool showScale = false;
    bool hasReadout = false;
};

// The three band series of one setupBands call, in upper, middle, lower order.
struct recordedBandCall {
    std::vector<double> upperBand;
    std::vector<double> middleBand;
    std::vector<double> lowerBand;
};

class recordingPlotWin : public plotWin {
public:
    // Operation names in the order of the calls ("plotClosing", "plotDouble", "setMarkersOnly", ...).
    std::vector<std::string> calls;
    // Entry k is the k-th price display, whichever of the five operations it was. To learn which
    // one, find the k-th price-display name in calls.
    std::vector<recordedPriceCall> priceCalls;
    std::vector<recordedLineCall> lineCalls;
    std::vector<recordedBandCall> bandCalls;
    // One value per addHorizontalLine call, in call order. Their position among the other calls is
    // only visible in calls.
    std::vector<double> horizontalLines;

    void plotCandlesticks(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                          const std::vector<std::string>& labels, int firstBar, int lastBar,
                          const std::vector<double>& open, const std::vector<double>& high,
                          const std::vector<double>& low, const std::vector<double>& close,
                          const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                          const std::vector<double>& lowerBand, double bandIncrement, int bandCount,
                          const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override
    {
        // prices[0..3] are open, high, low and close.
        recordPrices("plotCandlesticks", labelPositions, barPositions, labels, firstBar, lastBar,
                     {open, high, low, close}, upperBand, middleBand, lowerBand, bandIncrement, bandCount, dates,
                     symbol, grid, newData);
    }

    void plotBars(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                  const std::vector<std::string>& labels, int firstBar, int lastBar, const std::vector<double>& open,
                  const std::vector<double>& high, const std::vector<double>& low,
                  const std::vector<double>& close, const std::vector<double>& upperBand,
                  const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                  double bandIncrement, int bandCount, const std::vector<int>& dates, std::string* symbol,
                  bool grid, bool newData) override
    {
        // Same layout as plotCandlesticks. Only the name in calls tells the two apart.
        recordPrices("plotBars", labelPositions, barPositions, labels, firstBar, lastBar, {open, high, low, close},
                     upperBand, middleBand, lowerBand, bandIncrement, bandCount, dates, symbol, grid, newData);
    }

    void plotClosing(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                     const std::vector<std::string>& labels, int firstBar, int lastBar,
                     const std::vector<double>& close, const std::vector<double>& upperBand,
                     const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                     double bandIncrement, int bandCount, const std::vector<int>& dates, std::string* symbol,
                     bool grid, bool newData) override
    {
        // prices holds a single series, the close, at index 0.
        recordPrices("plotClosing", labelPositions, barPositions, labels, firstBar, lastBar, {close}, upperBand,
                     middleBand, lowerBand, bandIncrement, bandCount, dates, symbol, grid, newData);
    }

    void plotEquivolume(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                        const std::vector<std::string>& labels, int firstBar, int lastBar,
                        const std::vector<double>& high, const std::vector<double>& low,
                        const std::vector<double>& close, const std::vector<double>& volume,
                        const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                        const std::vector<double>& lowerBand, double bandIncrement, int bandCount,
                        const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override
    {
        // There is no open here, so prices[0] is the high and the volume sits at index 3.
        recordPrices("plotEquivolume", labelPositions, barPositions, labels, firstBar, lastBar,
                     {high, low, close, volume}, upperBand, middleBand, lowerBand, bandIncrement, bandCount, dates,
                     symbol, grid, newData);
    }

    void plotCandlevolume(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                          const std::vector<std::string>& labels, int firstBar, int lastBar,
                          const std::vector<double>& open, const std::vector<double>& high,
                          const std::vector<double>& low, const std::vector<double>& close,
                          const std::vector<double>& volume, const std::vector<double>& upperBand,
                          const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                          double bandIncrement, int bandCount, const std::vector<int>& dates,
                          std::string* symbol, bool grid, bool newData) override
    {
        // All five series are kept, with the volume at index 4 after the four prices.
        recordPrices("plotCandlevolume", labelPositions, barPositions, labels, firstBar, lastBar,
                     {open, high, low, close, volume}, upperBand, middleBand, lowerBand, bandIncrement, bandCount,
                     dates, symbol, grid, newData);
    }

    void setupBands(const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                    const std::vector<double>& lowerBand) override
    {
        // The name is pushed before the record, so calls and bandCalls grow together.
        calls.push_back("setupBands");
        bandCalls.push_back({upperBand, middleBand, lowerBand});
    }

    void plotDouble(const std::vector<double>& line1, const std::vector<double>& line2, const std::string& legend1,
                    const std::string& legend2, const std::string& title, double scaleMin, double scaleIncrement,
                    double scaleMax, bool usePriceScale, bool showScale, bool hasReadout) override
    {
        calls.push_back("plotDouble");
        // Both lines and both legends are copied into the record, which keeps them valid after the
        // engine's vectors change.
        lineCalls.push_back({{line1, line2}, {legend1, legend2}, title, scaleMin, scaleIncrement, scaleMax,
                             usePriceScale, showScale, hasReadout});
    }

    void plotTriple(const std::vector<double>& line1, const std::vector<double>& line2,
                    const std::vector<double>& line3, const std::string& legend1, const std::string& legend2,
                    const std::string& legend3, const std::string& title, double scaleMin, double scaleIncrement,
                    double scaleMax, bool usePriceScale, bool showScale, bool hasReadout) override
    {
        calls.push_back("plotTriple");
        lineCalls.push_back({{line1, line2, line3}, {legend1, legend2, legend3}, title, scaleMin, scaleIncrement,
                             scaleMax, usePriceScale, showScale, hasReadout});
    }

    void addHorizontalLine(double value) override
    {
        calls.push_back("addHorizontalLine");
        horizontalLines.push_back(value);
    }

    // Takes no arguments, so its place in calls relative to the plot calls is all a test can
    // check.
    void setMarkersOnly() override { calls.push_back("setMarkersOnly"); }

private:
    // prices is taken by value so that the braced list of copies built by each caller is moved
    // into the record, not copied a second time.
    void recordPrices(const std::string& operation, const std::vector<int>& labelPositions,
                      const std::vector<int>& barPositions, const std::vector<std::string>& labels, int firstBar,
                      int lastBar, std::vector<std::vector<double>> prices, const std::vector<double>& upperBand,
                      const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                      double bandIncrement, int bandCount, const std::vector<int>& dates, std::string* symbol,
                      bool grid, bool newData)
    {
        // Pushing the name and the record in the same call keeps the price entries of calls and
        // the entries of priceCalls in step.
        calls.push_back(operation);
        priceCalls.push_back({labelPositions, barPositions, labels, firstBar, lastBar, std::move(prices), upperBand,
                              middleBand, lowerBand, bandIncrement, bandCount, dates, symbol, grid, newData});
    }
};

} // namespace kestrova::test
