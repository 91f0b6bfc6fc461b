#pragma once
// The five price displays: the ways the price pane of a chart is drawn. They
// compute nothing; in the Plot bar loop the selected display is called first
// at every bar, and at bar 0 it empties the shared series so that the band
// overlay and the indicator called after it start afresh. After the loop it
// hands its prices and the band series to the chart.

#include "indicators/plottype.h"

#include <string>
#include <vector>

class priceDisplay : public plotType {
public:
    // The per-bar step: at bar 0 empties the six shared series. The argument is not used.
    void prepareBar(int p1);

    // Hands the display's own prices (loaded by loadSeries), the band series,
    // the band increment (bandWidth / bandCount, 0 without bands), bandCount and
    // the arguments, unchanged, to the chart operation of this display.
    void plotPrices(plotWin* window, const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                    const std::vector<std::string>& labels, int firstBar, int lastBar, const std::vector<int>& dates,
                    std::string* symbol, bool grid);

    // True when the history holds every series the display draws.
    bool hasRequiredData(const Ticker& ticker) const final;
    // The message the Plot command shows when hasRequiredData is false.
    std::string missingDataMessage() const { return message; }

protected:
    // requiredSeries: seriesBit values (catalogue.h).
    priceDisplay(unsigned requiredSeries, const char* missingDataMessage)
        : requiredSeries(requiredSeries), message(missingDataMessage)
    {
    }

    // What plotPrices passes on besides the prices and the band series.
    struct chartRequest {
        const std::vector<int>& labelPositions;
        const std::vector<int>& barPositions;
        const std::vector<std::string>& labels;
        int firstBar;
        int lastBar;
        double bandIncrement;
        const std::vector<int>& dates;
        std::string* symbol;
        bool grid;
    };
    // Calls this display's chart operation.
    virtual void passToChart(plotWin& window, const chartRequest& request) = 0;

private:
    unsigned requiredSeries;
    const char* message;
};

// Closing-price line.
class closingPrices final : public priceDisplay {
public:
    closingPrices();

protected:
    void passToChart(plotWin& window, const chartRequest& request) override;
};

class candleSticks final : public priceDisplay {
public:
    candleSticks();

protected:
    void passToChart(plotWin& window, const chartRequest& request) override;
};

// Finance bars.
class bars final : public priceDisplay {
public:
    bars();

protected:
    void passToChart(plotWin& window, const chartRequest& request) override;
};

class equivolume final : public priceDisplay {
public:
    equivolume();

protected:
    void passToChart(plotWin& window, const chartRequest& request) override;
};

class candleVolume final : public priceDisplay {
public:
    candleVolume();

protected:
    void passToChart(plotWin& window, const chartRequest& request) override;
};
