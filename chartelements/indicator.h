#pragma once
// One indicator line: a polyline through its values, markers at them, or both
// (a line with drawLine false and a marker shows markers only). The points
// are not stored: each paint converts the values with the mapping read at
// layout, sparing a copy of every bar in device units.

#include "chartelements/logicaltodevice.h"
#include "chartelements/quotes.h"

class indicator : public quotes {
public:
    // values: one per bar, indexed by bar number; showMarkers is kept but
    // drawing follows the attached marker alone.
    indicator(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
              Marker* marker, bool showMarkers, bool drawLine, const TPen& pen, std::vector<int> values,
              int legendRow, bool hasReadout);

    void layout(TDC& dc) override;
    void draw(TDC& dc, int lag) override;
    // The three readout operations do nothing on a line without a readout.
    void drawReadoutLabels(TDC& dc) const override;
    void setReadout(TDC& dc, int bar, const std::vector<double>& values, const std::string& date) override;
    void drawReadoutValues(TDC& dc) const override;
    bool hasReadout() const override { return hasReadoutFlag_; }
    std::string name() const override { return name_; }

private:
    // The device point of laid-out value j (bar first_ + j).
    TPoint point(int j) const { return device_({x_[first_ + j], values_[first_ + j]}); }

    std::vector<int> values_;
    LogicalToDevice device_;
    int first_ = 0; // the first laid-out bar
    int count_ = 0; // the laid-out bars
    bool hasReadoutFlag_;
    std::string valueText_;
};
