#pragma once
// The base of every built-in indicator. Everything an indicator does besides
// its per-bar formula comes from its catalogue row (catalogue.h): the
// parameter edits it enables, their captions and defaults, the series it
// needs, whether and on what it sorts, how many bars a sort reads, and how it
// sets up the chart. A family file then only implements its formula, most
// as a blockIndicator's computeBlock (blockindicator.h), and the odd
// class-specific override.

#include "indicators/catalogue.h"
#include "indicators/plottype.h"
#include "indicators/safedivide.h"

#include <optional>
#include <string>
#include <vector>

class builtinIndicator : public plotType {
public:
    // The row must outlive the object (the catalogue's rows live for the program).
    explicit builtinIndicator(const catalogueEntry& entry) : row(entry) {}

    const catalogueEntry& catalogueRow() const { return row; }

    void enableParameterFields(const parameterEdits& edits) override;
    void parameterLabels(std::array<std::string, 3>& labels) const override;
    // Writes the defaults of the used parameters only; the others keep their stored values.
    void setDefaultParameters(const parameterEdits& edits) override;
    bool hasRequiredData(const Ticker& ticker) const override;
    bool isSortable() const override { return row.sortable; }
    std::optional<double> finalValue() const override;
    int barsNeeded(int p1, int p2, int p3) const override;
    // Hands the row's lines (outputLine1 to 3) to the chart with the row's
    // legends, title, scale, flags and reference lines.
    void setupPlot(plotWin* window) override;

protected:
    // (value / base - 1) x 100, the change from base in percent; 0 for a zero base.
    static double percentChange(double value, double base)
    {
        if (base == 0.0)
            return 0.0;
        return (safeDivide(value, base) - 1.0) * 100.0;
    }

    // The set-up of setupPlot for the lines given (one to three) and their legends.
    void plotLines(plotWin* window, const std::vector<const std::vector<double>*>& lines,
                   const std::vector<std::string>& legends) const;

private:
    const catalogueEntry& row;
};
