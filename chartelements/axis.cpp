/*
 * Implements the three chart axes. Each constructor turns its value range into a scale, an offset
 * and a span, with tick positions in logical units. layout (layoutTicks for the x axis) maps the
 * axis ends and each tick from the pane context, through device pixels, into the axis context. It
 * does this once and stores the results as device points of that context. draw replays the stored
 * geometry, shifting the viewport down by labelDrop while each label is written. yAxis::rescale
 * clears the geometry, so the next layout works it out again.
 */
#include "chartelements/axis.h"

#include "chartelements/coordinate.h"
#include "chartelements/logicaltodevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

axis::axis(TWindow* parent, const TPen& pen, int labelOffset) : labelOffset_(labelOffset), pen_(pen), parent_(parent) {}

void axis::layout(TDC&, TDC&) {}

void axis::applyScale(const AxisScale& s)
{
    span_ = s.span;
    offset_ = s.offset;
    scale_ = s.scale;
}

// mapCurrentPoint reads whatever position the last MoveTo on from left, so the layouts move the
// pane context to each tick first. The pane's current position is left at the last tick.
TPoint axis::mapCurrentPoint(const TDC& from, const TDC& to)
{
    TPoint p = logicalToDevice(from, from.GetCurrentPosition());
    to.DPtoLP(&p);
    return p;
}

TPoint axis::toDevice(const TDC& dc, TPoint p)
{
    dc.LPtoDP(&p);
    return p;
}

void axis::addTick(const TDC& axisDC, const TPoint& start, const TPoint& end, const TPoint& label)
{
    tickStarts_.push_back(toDevice(axisDC, start));
    tickEnds_.push_back(toDevice(axisDC, end));
    labelPoints_.push_back(toDevice(axisDC, label));
}

void axis::clearGeometry()
{
    axisEnds_.clear();
    tickStarts_.clear();
    tickEnds_.clear();
    labelPoints_.clear();
}

TPoint axis::labelPoint(const TDC&, size_t i) const
{
    return labelPoints_[i];
}

int axis::halfLabelHeight(const TDC& dc)
{
    return dc.measureDevice("0").height() / 2;
}

// Nothing is drawn until layout has stored both axis ends. Label i goes with tick i by index, so
// tickLabels_ needs at least as many entries as tickStarts_. xAxis appends one label per tick it
// lays out.
void axis::draw(TDC& dc) const
{
    if (axisEnds_.size() < 2)
        return;
    dc.SaveDC();
    dc.SelectObject(pen_);
    if (font_)
        dc.SelectObject(*font_);
    dc.MoveTo(axisEnds_[0]);
    dc.LineTo(axisEnds_[1]);
    // The drop moves the viewport by whole device pixels, so the label lands
    // exactly that far below where its point maps, however the mapping rounds.
    const TPoint origin = dc.GetViewportOrg();
    const TPoint dropped = origin + TPoint(0, tickStarts_.empty() ? 0 : labelDrop(dc));
    for (size_t i = 0; i < tickStarts_.size(); ++i) {
        dc.MoveTo(tickStarts_[i]);
        dc.LineTo(tickEnds_[i]);
        // The label point is worked out under the undropped viewport, the one the tick line was
        // drawn with, so xAxis clamps it against the axis line as drawn.
        const TPoint at = labelPoint(dc, i);
        dc.SetViewportOrg(dropped);
        dc.TextOut(at, tickLabels_[i]);
        // Restored after each label, so the next tick line is drawn unshifted.
        dc.SetViewportOrg(origin);
    }
    dc.RestoreDC(-1);
}

xAxis::xAxis(TWindow* parent, double max, double min, double, const TPen& pen, int labelOffset, int tickLength,
             std::vector<std::string> dateLabels, const std::vector<int>& tickX)
    : axis(parent, pen, labelOffset), tickLength_(tickLength), dateLabels_(std::move(dateLabels))
{
    const double range = max - min;
    // !(range >= 1) also catches a reversed or NaN range. Otherwise scale is the power of ten that
    // lifts the whole part of the range to at least 1000. For range 5.7, the whole part 5 goes 50,
    // 500, 5000, giving scale 1000 and span 5700. Only the scale comes from chooseScale; span and
    // offset below come from the range itself, not from whole thousands.
    if (max > 32000 || !(range >= 1)) {
        // Wide ranges, and ranges the decimal steps below could never widen, take the value-axis scale.
        scale_ = chooseScale(max, min).scale;
    } else {
        scale_ = 1;
        for (long long r = static_cast<long long>(range); r < 1000; r *= 10)
            scale_ *= 10;
    }
    span_ = std::max(toCoordinate(range * scale_), 1);
    offset_ = toCoordinate(min * scale_);
    for (int x : tickX)
        tickPositions_.push_back(toCoordinate(x * scale_ - offset_));
}

void xAxis::layoutTicks(TDC& chart, TDC& axisDC)
{
    if (!axisEnds_.empty())
        return;
    // Logical 0 and span on the line y 0 of the pane, as device points.
    axisEnds_ = {logicalToDevice(chart, {0, 0}), logicalToDevice(chart, {span_, 0})};
    const int n = static_cast<int>(tickPositions_.size());
    // For example, 20 ticks give k 3, so ticks 19, 16, 13, ..., 1 are labelled.
    const int k = n <= 12 ? 1 : n <= 36 ? 3 : n <= 72 ? 6 : 12;
    for (int i = 0; i < n; ++i) {
        if (tickPositions_[i] < 0 || (n - i - 1) % k != 0)
            continue;
        chart.MoveTo(tickPositions_[i], 0);
        const TPoint p = mapCurrentPoint(chart, axisDC);
        // A tick beyond the date labels gets an empty label, keeping tickLabels_ aligned with the
        // stored ticks.
        tickLabels_.push_back(i < static_cast<int>(dateLabels_.size()) ? dateLabels_[i] : std::string());
        // The tick runs tickLength toward smaller y of axisDC, and the label stands labelOffset
        // toward larger y.
        addTick(axisDC, p, {p.x, p.y - tickLength_}, {p.x, p.y + labelOffset_});
    }
}

TPoint xAxis::labelPoint(const TDC& dc, size_t i) const
{
    // Stored points are taken as logical points of dc and compared in its device pixels, where the
    // text is measured.
    TPoint at = labelPoints_[i];
    TPoint ends[2] = {axisEnds_[0], axisEnds_[1]};
    dc.LPtoDP(&at);
    dc.LPtoDP(ends, 2);
    // The device extent of the text left and right of its reference point,
    // as its alignment places it; a label that stands up runs upward from
    // the point, its ascent left of it.
    const GdiTextMetrics m = dc.measureDevice(tickLabels_[i]);
    // TA_CENTER contains TA_RIGHT's bit and TA_BASELINE contains TA_BOTTOM's, so the wider masks
    // are tested first. An escapement of 900 tenths of a degree is upright text.
    const UINT align = dc.GetTextAlign();
    int before = 0, across = m.width;
    if (dc.GetFont().Description().lfEscapement == 900) {
        across = m.height();
        before = (align & TA_BASELINE) == TA_BASELINE ? m.ascent : (align & TA_BOTTOM) ? m.height() : 0;
    } else if ((align & TA_CENTER) == TA_CENTER) {
        before = m.width / 2;
    } else if (align & TA_RIGHT) {
        before = m.width;
    }
    // The reference x must keep the text between the ends. For ends at 100 and 600 and a centred
    // label 80 wide, x is held within 140 to 560, so a tick at 120 has its label moved to 140.
    const int lowest = std::min(ends[0].x, ends[1].x) + before;
    const int highest = std::max(ends[0].x, ends[1].x) - (across - before);
    if (lowest > highest)
        return labelPoints_[i]; // a label longer than the axis stays centred on its tick
    const int x = std::clamp(at.x, lowest, highest);
    // An unmoved label returns the stored point itself, sparing a round trip through device units
    // that could round it.
    if (x == at.x)
        return labelPoints_[i];
    at.x = x;
    dc.DPtoLP(&at);
    return at;
}

yAxis::yAxis(TWindow* parent, double max, double min, double, const TPen& pen, int labelOffset, int tickLength)
    : axis(parent, pen, labelOffset), tickLength_(tickLength), max_(max), min_(min)
{
    rescale(max, min);
}

// The labels are rebuilt with the new scale. Clearing the geometry lets layout's guard pass on its
// next call.
void yAxis::rescale(double max, double min)
{
    max_ = max;
    min_ = min;
    applyScale(chooseScale(max, min));
    tickPositions_ = defaultTicks(span_);
    tickLabels_ = makeTickLabels(tickPositions_, scale_, offset_);
    clearGeometry();
}

void yAxis::layout(TDC& chart, TDC& axisDC)
{
    if (!axisEnds_.empty())
        return;
    axisEnds_ = {logicalToDevice(chart, {0, 0}), logicalToDevice(chart, {0, span_})};
    for (size_t i = 0; i < tickPositions_.size(); ++i) {
        chart.MoveTo(0, tickPositions_[i]);
        const TPoint p = mapCurrentPoint(chart, axisDC);
        // The tick runs toward larger x; the label stands labelOffset toward smaller x, on the
        // tick's line.
        addTick(axisDC, p, {p.x + tickLength_, p.y}, {p.x - labelOffset_, p.y});
    }
}

namespace {

// An increment giving this many steps or more falls back to the default ticks.
constexpr int kMostIncrementTicks = 1000;

} // namespace

y2Axis::y2Axis(TWindow* parent, double max, double min, double increment, const TPen& pen, int labelOffset,
               bool showLabels, int axisX, int tickLength)
    : axis(parent, pen, labelOffset), showLabels_(showLabels), axisX_(axisX), tickLength_(tickLength)
{
    applyScale(chooseScale(max, min));
    // For example, min 0, max 1 and increment 0.25 give scale 4000, offset 0 and ticks 0, 1000,
    // ..., 4000, labelled "0", "0.25", ..., "1".
    const bool stepsReachMax = increment > 0 && max > min && (max - min) / increment < kMostIncrementTicks;
    if (stepsReachMax) {
        // The offset comes from min itself, not chooseScale's whole thousand, so the first tick
        // lies at 0.
        offset_ = toCoordinate(min * scale_);
        for (int k = 0;; ++k) {
            const double v = min + k * increment;
            tickPositions_.push_back(toCoordinate(scale_ * v - offset_));
            if (!(v < max))
                break;
        }
        // The span ends at the last tick, which is at or past max.
        span_ = tickPositions_.back();
    } else {
        tickPositions_ = defaultTicks(span_);
    }
    tickLabels_ = makeTickLabels(tickPositions_, scale_, offset_);
}

void y2Axis::layout(TDC& chart, TDC& axisDC)
{
    if (!axisEnds_.empty())
        return;
    axisEnds_ = {logicalToDevice(chart, {axisX_, 0}), logicalToDevice(chart, {axisX_, span_})};
    // With labels off, the axis keeps only its line: no ticks are laid out, so draw adds nothing
    // else.
    if (!showLabels_)
        return;
    for (size_t i = 0; i < tickPositions_.size(); ++i) {
        chart.MoveTo(axisX_, tickPositions_[i]);
        const TPoint p = mapCurrentPoint(chart, axisDC);
        addTick(axisDC, p, {p.x - tickLength_, p.y}, {p.x + labelOffset_, p.y});
    }
}
