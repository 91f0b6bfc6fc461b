#pragma once
// The chart window as the indicator engine and the main dialog see it.
//
// The engine hands a chart its price series, band lines and indicator lines
// through these operations only. Every vector, text and label passed in is
// copied by the chart, so callers may empty or refill their series afterwards.
// No operation reports a failure. The one implementation is the chart window
// itself (`xyPlotWin`); this header stays free of any window system.

#include <string>
#include <vector>

class plotWin {
public:
    virtual ~plotWin() = default;

    // Price pane. Each draws one price display; with newData true the chart
    // copies every series, the labels, the dates and the symbol text, keeps
    // the band increment, band count and grid flag, sets its date sliders from
    // firstBar and lastBar and builds the series, band lines and axes of the
    // visible range. `symbol` points to the owner's current-symbol string,
    // which the chart writes when the user switches symbols.
    virtual void plotCandlesticks(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                                  const std::vector<std::string>& labels, int firstBar, int lastBar,
                                  const std::vector<double>& open, const std::vector<double>& high,
                                  const std::vector<double>& low, const std::vector<double>& close,
                                  const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                                  const std::vector<double>& lowerBand, double bandIncrement, int bandCount,
                                  const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) = 0;
    virtual void plotBars(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                          const std::vector<std::string>& labels, int firstBar, int lastBar,
                          const std::vector<double>& open, const std::vector<double>& high,
                          const std::vector<double>& low, const std::vector<double>& close,
                          const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                          const std::vector<double>& lowerBand, double bandIncrement, int bandCount,
                          const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) = 0;
    virtual void plotClosing(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                             const std::vector<std::string>& labels, int firstBar, int lastBar,
                             const std::vector<double>& close, const std::vector<double>& upperBand,
                             const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                             double bandIncrement, int bandCount, const std::vector<int>& dates,
                             std::string* symbol, bool grid, bool newData) = 0;
    virtual void plotEquivolume(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                                const std::vector<std::string>& labels, int firstBar, int lastBar,
                                const std::vector<double>& high, const std::vector<double>& low,
                                const std::vector<double>& close, const std::vector<double>& volume,
                                const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                                const std::vector<double>& lowerBand, double bandIncrement, int bandCount,
                                const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) = 0;
    virtual void plotCandlevolume(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                                  const std::vector<std::string>& labels, int firstBar, int lastBar,
                                  const std::vector<double>& open, const std::vector<double>& high,
                                  const std::vector<double>& low, const std::vector<double>& close,
                                  const std::vector<double>& volume, const std::vector<double>& upperBand,
                                  const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                                  double bandIncrement, int bandCount, const std::vector<int>& dates,
                                  std::string* symbol, bool grid, bool newData) = 0;

    // Turns three band lines into the price pane's band renderer.
    virtual void setupBands(const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                            const std::vector<double>& lowerBand) = 0;

    // Indicator pane with two lines (layout "Double"); line2 may be empty and
    // an empty legend marks a missing line. With usePriceScale the lines are
    // drawn against the prices; otherwise a non-zero scaleIncrement gives a
    // fixed scale from scaleMin to scaleMax, and 0 fits the visible values.
    virtual void plotDouble(const std::vector<double>& line1, const std::vector<double>& line2,
                            const std::string& legend1, const std::string& legend2, const std::string& title,
                            double scaleMin, double scaleIncrement, double scaleMax, bool usePriceScale,
                            bool showScale, bool hasReadout) = 0;
    // The same with three lines (layout "Triple").
    virtual void plotTriple(const std::vector<double>& line1, const std::vector<double>& line2,
                            const std::vector<double>& line3, const std::string& legend1,
                            const std::string& legend2, const std::string& legend3, const std::string& title,
                            double scaleMin, double scaleIncrement, double scaleMax, bool usePriceScale,
                            bool showScale, bool hasReadout) = 0;

    // Adds one reference line across the indicator pane; one call per line, in order.
    virtual void addHorizontalLine(double value) = 0;
    // Line 1 of the next plotDouble or plotTriple is drawn as markers only.
    virtual void setMarkersOnly() = 0;
};
