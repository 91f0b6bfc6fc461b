#pragma once
// The series renderers: every series a chart shows is drawn by a renderer of
// the quotes family, handed its values already in the pane's integer logical
// units. The chart window lays a renderer out on the pane's coordinate
// context (logical to device points, once; candles and indicator lines keep
// the context's mapping instead and apply it to their logical values on each
// paint, sparing a second copy of every bar), then draws it, its legend, its
// readout rows and its cursor label on every paint. The price renderer also
// answers the annotations: bar geometry, trend and regression lines,
// extremes and the annotation kinds it offers.

#include "chartelements/barxs.h"
#include "chartelements/marker.h"
#include "platform/base/gdidc.h"

#include <algorithm>
#include <string>
#include <vector>

class TWindow;

class quotes {
public:
    virtual ~quotes() = default;

    virtual void layout(TDC& dc);
    // lag: bands and indicator lines draw value j at the x of bar j + lag; a
    // negative lag counts as 0. The price renderers ignore it.
    virtual void draw(TDC& dc, int lag);

    // Legends (the name with a sample line and markers, or with a value).
    virtual void layoutLegend(TDC& dc);
    virtual void layoutLegendIn(const TRect& deviceRect);
    virtual void drawLegend(TDC& dc) const;
    virtual void drawLegendValue(TDC& dc, double value) const;

    // Readout rows: labels right-aligned and values left-aligned at six anchors.
    virtual void layoutReadout(TDC& dc);
    virtual void drawReadoutLabels(TDC& dc) const;
    // values: open, high, low, close, volume for a price renderer; the line's
    // value for an indicator line.
    virtual void setReadout(TDC& dc, int bar, const std::vector<double>& values, const std::string& date);
    virtual void drawReadoutValues(TDC& dc) const;

    // Logical end points of the support (through the lows) or resistance
    // (through the highs) line through two bars, extended by `extend` bars each
    // way within the visible range. Both bars equal: no line exists, false
    // is returned and p1 == p2, so drawing it draws nothing.
    virtual bool trendLineThrough(int barA, int barB, bool support, TPoint& p1, TPoint& p2, int extend) const;
    // Least-squares line of the bar midpoints over first..last, drawn to the
    // projection bar; maxDeviation is the largest distance of a high or low.
    virtual void regressionOver(int first, int last, int projection, int& maxDeviation, TPoint& p1, TPoint& p2) const;

    virtual void setLineVisible(int line, bool on);
    virtual void setHighlightPen(const TPen& pen);
    virtual void clearLayout();
    virtual std::vector<std::string> annotationNames() const;
    // The bar whose box holds a logical x; 0 is no answer.
    virtual int barAtX(int x) const;
    virtual bool hasReadout() const;
    // Device points of the top and bottom of a visible bar's drawing, after layout.
    virtual TPoint highPoint(int bar) const;
    virtual TPoint lowPoint(int bar) const;
    virtual int highest(int first, int last) const;
    virtual int lowest(int first, int last) const;
    // Maps every value back to its price and onto a new axis mapping.
    virtual void rescale(double newScale, double oldScale, int newOffset, int oldOffset);
    virtual std::string name() const;
    // The name the legend shows (a long one shortened to its room).
    void setName(std::string name) { name_ = std::move(name); }

    void setPen(const TPen& pen) { pen_ = pen; }
    void setLegendFont(TFontPtr font) { legendFont_ = std::move(font); }
    void setReadoutFont(TFontPtr font) { readoutFont_ = std::move(font); }
    void setMarker(Marker* marker) { marker_ = marker; }
    int xOfBar(int bar) const { return x_[bar]; }
    // Each output is the vector's value at bar, 0 when the series has none.
    void barValues(int bar, int& x, int& high, int& low, int& close, int& volume) const;

    // The price under the mouse at logical height y, rounded to 1 / denominator.
    void setCursorPrice(TDC& dc, int x, int y, double scale, int offset, int denominator);
    void setCursorValue(TDC& dc, double value);
    void drawCursorLabel(TDC& dc) const;
    const std::string& cursorLabel() const { return cursorLabel_; }

    int firstBar() const { return firstBar_; }
    int lastBar() const { return lastBar_; }
    const TPen& pen() const { return pen_; }

protected:
    quotes(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
           const TPen& pen, bool drawLine, int legendRow);

    // The visible bars that have an x, firstBar..end - 1.
    int visibleEnd() const;
    // Draws labels at rows 0.. (right-aligned) or the date and values at rows
    // 0.. (left-aligned), with the readout font and the series pen.
    void drawReadoutRows(TDC& dc, const std::vector<std::string>& texts, UINT align) const;
    void drawReadoutDateAndValues(TDC& dc, const std::vector<std::string>& values) const;
    // Value k - firstBar of a point vector, or (0, 0) outside the laid-out range.
    TPoint pointOfBar(const std::vector<TPoint>& points, int bar) const;
    // The trend line through two bars of `source` (see trendLineThrough).
    bool trendLineOn(const std::vector<int>& source, int barA, int barB, TPoint& p1, TPoint& p2, int extend) const;
    // v <- trunc(newScale * ((v + oldOffset) / oldScale) - newOffset) for every value.
    static void rescaleValues(std::vector<int>& values, double newScale, double oldScale, int newOffset, int oldOffset);
    // Draws the marker, when one is attached, at each point.
    void drawMarkers(TDC& dc, const std::vector<TPoint>& points) const;
    // Lines from the current position through (x(j + lag), y(j)) for
    // j = 0..count - 1 - lag, as one polyline.
    template <class XOf, class YOf> void polylineWithLag(TDC& dc, int count, int lag, XOf x, YOf y) const
    {
        linePoints_.clear();
        linePoints_.reserve(static_cast<size_t>(std::max(count - lag, 0)));
        for (int j = 0; j + lag < count; ++j)
            linePoints_.emplace_back(x(j + lag), y(j));
        dc.PolylineTo(linePoints_.data(), static_cast<int>(linePoints_.size()));
    }

    BarXs bars_; // shared with the chart and its other renderers
    const std::vector<int>& x_; // *bars_
    std::vector<int> high_;
    std::vector<int> low_;
    std::vector<int> open_;
    std::vector<int> close_;
    std::vector<int> volume_;
    int firstBar_;
    int lastBar_;
    TWindow* parent_;
    TPen pen_;
    TFontPtr legendFont_;
    TFontPtr readoutFont_;
    int legendSpacing_ = 250;
    std::string name_;
    int legendRow_;
    TPoint lineStart_;
    TPoint lineEnd_;
    TPoint labelPoint_;
    Marker* marker_ = nullptr;
    bool showMarkers_ = false;
    bool drawLine_;
    std::vector<TPoint> legendMarkerPoints_;
    std::string readoutDate_;
    std::vector<TPoint> readoutPoints_;
    std::string cursorLabel_;
    TPoint cursorPoint_;
    // The vertices of the line being drawn, kept so that painting reuses their storage.
    mutable std::vector<TPoint> linePoints_;
};

// printf-style formatting of one readout value ("%8.3f " and the like).
std::string formatValue(const char* format, double value);
// values[index], or 0 when the vector is shorter.
double valueAt(const std::vector<double>& values, size_t index);
