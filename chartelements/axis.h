#pragma once
// The chart axes: the date axis under the price pane (xAxis), the price axis
// (yAxis) and the indicator pane's axis (y2Axis). An axis turns a range of
// values into the integer logical coordinates the chart window maps its panes
// with, chooses ticks and labels, works out its device geometry once in
// layout, and draw replays it with its own pen and font.

#include "chartelements/axisscale.h"
#include "platform/base/gdidc.h"

#include <string>
#include <vector>

class TWindow;

class axis {
public:
    axis(TWindow* parent, const TPen& pen, int labelOffset);
    virtual ~axis() = default;

    // chart: the pane context whose logical units are the axis's; axisDC: the
    // context that measures tick lengths, label offsets and text height.
    // Works the geometry out only while none is stored.
    virtual void layout(TDC& chart, TDC& axisDC);
    void draw(TDC& dc) const;

    int span() const { return span_; }
    int offset() const { return offset_; }
    double scale() const { return scale_; }
    int labelOffset() const { return labelOffset_; }
    std::vector<int> ticks() const { return tickPositions_; }
    // The labels of the drawn ticks (all ticks of the value axes).
    const std::vector<std::string>& tickLabels() const { return tickLabels_; }
    void setSpan(int span) { span_ = span; }
    void setOffset(int offset) { offset_ = offset; }
    void setScale(double scale) { scale_ = scale; }
    void setLabelOffset(int labelOffset) { labelOffset_ = labelOffset; }
    void setPen(const TPen& pen) { pen_ = pen; }
    void setFont(TFontPtr font) { font_ = std::move(font); }

    // Device geometry, empty until laid out. A value axis's label point
    // stands on its tick's line: the label is drawn centred across it.
    const std::vector<TPoint>& axisEnds() const { return axisEnds_; }
    const std::vector<TPoint>& tickStarts() const { return tickStarts_; }
    const std::vector<TPoint>& tickEnds() const { return tickEnds_; }
    const std::vector<TPoint>& labelPoints() const { return labelPoints_; }

protected:
    // Where label i is drawn in dc, whose font and text alignment are the label's.
    virtual TPoint labelPoint(const TDC& dc, size_t i) const;
    // How many device pixels of dc below its label point a label is drawn.
    virtual int labelDrop(const TDC&) const { return 0; }
    // Half the height of a label in dc's font, in dc's device pixels: a label
    // drawn bottom-aligned that far below its tick stands centred on it. The
    // text keeps its own size whatever the mapping stretches (a font given no
    // height has a fixed one), so the drop is measured where it is drawn,
    // never in the logical units of the context the axis was laid out in.
    static int halfLabelHeight(const TDC& dc);
    void applyScale(const AxisScale& s);
    // The current position of `from`, through device pixels, in the logical
    // units of `to`. The pane's points become pixels as the chart's series,
    // grid and borders do theirs, so each tick meets the line it names.
    static TPoint mapCurrentPoint(const TDC& from, const TDC& to);
    static TPoint toDevice(const TDC& dc, TPoint p);
    // Appends one tick's geometry, all three points logical in axisDC.
    void addTick(const TDC& axisDC, const TPoint& start, const TPoint& end, const TPoint& label);
    void clearGeometry();

    double scale_ = 1.0;
    int offset_ = 0;
    int span_ = 1;
    int labelOffset_;
    TPen pen_;
    TFontPtr font_;
    std::vector<int> tickPositions_;
    std::vector<std::string> tickLabels_;
    std::vector<TPoint> axisEnds_;
    std::vector<TPoint> tickStarts_;
    std::vector<TPoint> tickEnds_;
    std::vector<TPoint> labelPoints_;
    TWindow* parent_;
};

class xAxis : public axis {
public:
    // tickX: one x position per date label, in the units of max and min.
    xAxis(TWindow* parent, double max, double min, double increment, const TPen& pen, int labelOffset, int tickLength,
          std::vector<std::string> dateLabels, const std::vector<int>& tickX);

    // Labels the last tick and every k-th counting back from it (k = 1 up to
    // 12 ticks, 3 up to 36, 6 up to 72, else 12); negative positions are skipped.
    void layoutTicks(TDC& chart, TDC& axisDC);

protected:
    // A label centred on a tick near either end would reach past the axis
    // line, under the labels of the axes standing at its ends: it moves along
    // the axis until it stands whole within the line's length.
    TPoint labelPoint(const TDC& dc, size_t i) const override;

private:
    int tickLength_;
    std::vector<std::string> dateLabels_;
};

class yAxis : public axis {
public:
    yAxis(TWindow* parent, double max, double min, double increment, const TPen& pen, int labelOffset, int tickLength);

    void layout(TDC& chart, TDC& axisDC) override;
    // Scales the axis to a new range; the next layout works the geometry out again.
    void rescale(double max, double min);
    double max() const { return max_; }
    double min() const { return min_; }

protected:
    int labelDrop(const TDC& dc) const override { return halfLabelHeight(dc); }

private:
    int tickLength_;
    double max_;
    double min_;
};

class y2Axis : public axis {
public:
    // A positive increment below the range sets ticks at min, min + increment,
    // ... up to the first value not below max; otherwise (increment 0, or one
    // that would never reach max, or more than 1000 ticks) a tick every 1000 units.
    y2Axis(TWindow* parent, double max, double min, double increment, const TPen& pen, int labelOffset, bool showLabels,
           int axisX, int tickLength);

    void layout(TDC& chart, TDC& axisDC) override;

protected:
    int labelDrop(const TDC& dc) const override { return halfLabelHeight(dc); }

private:
    bool showLabels_;
    int axisX_;
    int tickLength_;
};
