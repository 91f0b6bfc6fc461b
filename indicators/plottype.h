#pragma once
// The base of every object that turns a loaded quote history into chart
// series: the built-in indicators, the custom indicator, the band overlays and
// the price displays. The main dialog keeps one object of each kind for the
// program's life. Results are appended to the shared calculation state
// (calculationstate.h), never returned, except the single value of
// computeSeries that ranks a symbol.

#include "indicators/calculationstate.h"
#include "indicators/parameteredit.h"
#include "indicators/seriesappend.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct Ticker;
struct customIndicatorParms;

// One series an object computes over, read where it is stored, with the
// vector's reading operations. The history a Plot loads is read by the price
// display, the band overlay and the indicator alike: each holds views of it,
// not copies. The vector must not change while it is viewed. Its elements
// are reached as a member vector's are, in one step from the object: the
// indicators' loops read them bar by bar.
template <class T>
class seriesView {
public:
    seriesView() = default;
    explicit seriesView(const std::vector<T>& series)
        : series_(&series), data_(series.data()), size_(series.size())
    {
    }

    operator const std::vector<T>&() const { return *series_; }
    operator std::span<const T>() const { return {data_, size_}; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return data_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    const T& front() const { return data_[0]; }
    const T& back() const { return data_[size_ - 1]; }

private:
    static inline const std::vector<T> none;
    const std::vector<T>* series_ = &none;
    const T* data_ = nullptr;
    std::size_t size_ = 0;
};

class plotWin;
class TWindow;

class plotType {
public:
    plotType() = default;
    virtual ~plotType() = default;
    plotType(const plotType&) = delete;
    plotType& operator=(const plotType&) = delete;

    // A custom indicator run; the other classes ignore these.
    virtual void beginRun() {}
    virtual void endRun() {}
    virtual void cancelRun() {}
    // The run cannot go on (its program could not be started, which it has
    // said): the command that runs it ends without a result.
    virtual bool runFailed() const { return false; }

    // The plotted window of months (yyyymm).
    virtual void setDateWindow(int start, int end);

    // Computes bar calcState.currentBar and appends its values to the output lines.
    virtual void computeBar(int /*p1*/, int /*p2*/, int /*p3*/) {}
    // Appends bar calcState.currentBar to the three band series.
    virtual void computeBands(int /*period*/, bool /*smoothed*/) {}

    // The bar loops' per-bar call: computeBar (computeBands), unless an
    // earlier bar's call appended this bar's values ahead (barsahead.h). On
    // a block's other bars the virtual call alone cost as much as the cheap
    // formulas; this check is a compare inlined in the caller's loop.
    void computeBarInTurn(int p1, int p2, int p3)
    {
        if (!appendedAhead(calcState.currentBar))
            computeBar(p1, p2, p3);
    }
    void computeBandsInTurn(int period, bool smoothed)
    {
        if (!appendedAhead(calcState.currentBar))
            computeBands(period, smoothed);
    }

    // Enables the edits of the parameters the class uses and disables the others.
    virtual void enableParameterFields(const parameterEdits& /*edits*/) {}
    // The captions of p1, p2 and p3; empty for an unused parameter.
    virtual void parameterLabels(std::array<std::string, 3>& labels) const;
    // Stores the class's defaults in the parameters and writes them into the edits.
    virtual void setDefaultParameters(const parameterEdits& /*edits*/) {}
    // Selects the definition a custom indicator runs.
    virtual void attachParms(customIndicatorParms* /*parms*/) {}

    // Hands the output lines, names, scale and reference lines to the chart.
    virtual void setupPlot(plotWin* /*window*/) {}
    // Band overlays: draw the band series, and their extremes over a bar range.
    virtual void plotBands(plotWin* /*window*/) {}
    virtual double bandsHigh(int /*firstBar*/, int /*lastBar*/) const { return 0.0; }
    virtual double bandsLow(int /*firstBar*/, int /*lastBar*/) const { return 0.0; }

    // A new chart window from the maker the application registered
    // (plotwindowfactory.h); nullptr when none is registered.
    virtual plotWin* createPlotWindow(TWindow* parent);

    // True when the history holds every series the class reads.
    virtual bool hasRequiredData(const Ticker& ticker) const = 0;

    virtual bool isSortable() const { return false; }

    // Ranks one symbol: takes the count values of each array as the object's
    // series, empties the shared series, computes every bar and returns
    // finalValue().
    virtual std::optional<double> computeSeries(const double* open, const double* high, const double* low,
                                                const double* close, const double* volume, int count, int p1,
                                                int p2, int p3);
    // The sort key: the last value of outputLine1, or no value when it is empty.
    virtual std::optional<double> finalValue() const;
    // How many of a symbol's most recent bars a ranking reads.
    virtual int barsNeeded(int p1, int p2, int p3) const;

    // Reads its prices, volumes and dates from the history from now on, which
    // it keeps alive, and reserves the shared series for its bars.
    void loadSeries(std::shared_ptr<const Ticker> history);
    // The same with a copy of the history.
    void loadSeries(const Ticker& ticker);
    // Stores the parameters as they are; no clamping.
    void setParameters(int p1, int p2, int p3);
    std::array<int, 3> getParameters() const { return parameters; }
    // Raises each value below 1 to 1. Inline, like the pushes below: every
    // computeBar calls it once per bar.
    static void clampParameters(int& p1, int& p2, int& p3)
    {
        p1 = p1 < 1 ? 1 : p1;
        p2 = p2 < 1 ? 1 : p2;
        p3 = p3 < 1 ? 1 : p3;
    }

    const std::vector<double>& closeSeries() const { return close; }
    const std::vector<double>& openSeries() const { return open; }
    const std::vector<double>& highSeries() const { return high; }
    const std::vector<double>& lowSeries() const { return low; }
    const std::vector<double>& volumeSeries() const { return volume; }
    const std::vector<int>& dateSeries() const { return dates; }
    int windowStartMonth() const { return startMonth; }

protected:
    // The start of computeSeries: empties the shared series and takes the
    // count values of each array as the object's prices (the dates stay).
    void loadArrays(const double* open, const double* high, const double* low, const double* close,
                    const double* volume, int count);

    // Appends one value to each of the first two (three) output lines.
    // Always inlined: most indicators are a few operations a bar, and a call
    // would cost as much as their formula.
    [[gnu::always_inline]] static void pushOutput2(double first, double second)
    {
        appendPair(calcState.outputLine1, first, calcState.outputLine2, second);
    }
    [[gnu::always_inline]] static void pushOutput3(double first, double second, double third)
    {
        pushOutput2(first, second);
        appendValue(calcState.outputLine3, third);
    }

    // The bars of the loaded history: a series the class does not need may be
    // shorter (its records left the field empty), the ones it needs are whole.
    std::size_t historyBars() const
    {
        return std::max({open.size(), high.size(), low.size(), close.size(), volume.size()});
    }

    // True when the series hold bar t's values already, appended ahead by
    // the call of an earlier bar of the run. Never bar 0, where a run restarts.
    bool appendedAhead(int t) const
    {
        return static_cast<unsigned>(t - aheadFirst) < static_cast<unsigned>(aheadCount);
    }
    // Records that the call of the current bar appended the values of the
    // bars after it up to lastBar too.
    void markAppendedThrough(int lastBar)
    {
        aheadFirst = calcState.currentBar + 1;
        aheadCount = std::max(0, lastBar - calcState.currentBar);
    }

    // Last element of a series, or no value when it is empty.
    static std::optional<double> lastValue(const std::vector<double>& series);

    // For setDefaultParameters: stores one default and writes it into its edit.
    void setDefault(const parameterEdits& edits, int index, int value);
    // For enableParameterFields: enables exactly the edits whose flag is set.
    static void enableFields(const parameterEdits& edits, bool p1, bool p2, bool p3);

    seriesView<double> close;
    seriesView<double> open;
    seriesView<double> high;
    seriesView<double> low;
    seriesView<double> volume;
    seriesView<int> dates; // yyyymmdd
    std::array<int, 3> parameters{14, 3, 5};
    int startMonth = 0; // yyyymm
    int endMonth = 0;   // yyyymm; kept, not read

private:
    std::shared_ptr<const Ticker> history_; // what loadSeries gave
    // computeSeries's copies of its arrays, their storage kept for the next symbol's.
    std::vector<double> arrays_[5];

    // The bars appendedAhead holds: aheadCount bars from aheadFirst, which
    // is never bar 0.
    int aheadFirst = 1;
    int aheadCount = 0;
};
