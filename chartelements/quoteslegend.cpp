// Legends, readout rows and the cursor label of the series renderers.

#include "chartelements/coordinate.h"
#include "chartelements/logicaltodevice.h"
#include "chartelements/quotes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

// Formats one double into a 64-byte buffer. `snprintf` truncates longer output to 63 characters.
// `format` must take exactly one double.
std::string formatValue(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// An index at or past the end gives 0.0 instead of reading outside the vector.
double valueAt(const std::vector<double>& values, size_t index)
{
    return index < values.size() ? values[index] : 0.0;
}

namespace {

// A null font leaves the font already selected in the DC in place.
void selectFont(TDC& dc, const TFontPtr& font)
{
    if (font)
        dc.SelectObject(*font);
}

} // namespace

// Converts the legend's logical positions to device points once, so the draw methods need no
// conversion. The label ends at x 450, the line runs from x 500 to 900, and markers sit at x 600,
// 700 and 800. All of them are on y = row × spacing; for example, row 2 with spacing 50 gives y
// 100.
void quotes::layoutLegend(TDC& dc)
{
    const int y = legendRow_ * legendSpacing_;
    labelPoint_ = logicalToDevice(dc, {450, y});
    lineStart_ = logicalToDevice(dc, {500, y});
    lineEnd_ = logicalToDevice(dc, {900, y});
    for (int x : {600, 700, 800})
        legendMarkerPoints_.push_back(logicalToDevice(dc, {x, y}));
}

// Takes device coordinates directly. The baseline is 5 above the bottom, and the markers sit at
// the quarters of the width. For example, left 100 and right 300 give w 200 and markers at 150,
// 200 and 250.
void quotes::layoutLegendIn(const TRect& r)
{
    const int b = r.bottom - 5;
    const int w = r.right - r.left;
    labelPoint_ = TPoint(r.left - 10, b);
    lineStart_ = TPoint(r.left, b);
    lineEnd_ = TPoint(r.right, b);
    for (int k = 1; k <= 3; ++k)
        legendMarkerPoints_.emplace_back(k * w / 4 + r.left, b);
}

// `SaveDC` and `RestoreDC(-1)` put the caller's pen, font and alignment back. Right alignment
// makes the name end at `labelPoint_`.
void quotes::drawLegend(TDC& dc) const
{
    dc.SaveDC();
    dc.SelectObject(pen_);
    selectFont(dc, legendFont_);
    dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
    dc.TextOut(labelPoint_, name_);
    if (drawLine_) {
        dc.MoveTo(lineStart_);
        dc.LineTo(lineEnd_);
    }
    drawMarkers(dc, legendMarkerPoints_);
    dc.RestoreDC(-1);
}

// Shows the value, left-aligned from `lineStart_`, in place of the line and markers, with the name
// still right-aligned before it.
void quotes::drawLegendValue(TDC& dc, double value) const
{
    dc.SaveDC();
    dc.SelectObject(pen_);
    selectFont(dc, legendFont_);
    dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
    dc.TextOut(labelPoint_, name_);
    dc.SetTextAlign(TA_BASELINE);
    dc.TextOut(lineStart_, formatValue("%8.3f", value));
    dc.RestoreDC(-1);
}

// Six readout rows at x 500, spaced `legendSpacing_` apart from y = spacing down to 6 × spacing.
void quotes::layoutReadout(TDC& dc)
{
    for (int k = 1; k <= 6; ++k)
        readoutPoints_.push_back(logicalToDevice(dc, {500, legendSpacing_ * k}));
}

// Draws nothing before `layoutReadout`. Texts beyond the laid-out rows are dropped.
void quotes::drawReadoutRows(TDC& dc, const std::vector<std::string>& texts, UINT align) const
{
    if (readoutPoints_.empty())
        return;
    dc.SaveDC();
    selectFont(dc, readoutFont_);
    dc.SelectObject(pen_);
    dc.SetTextAlign(align);
    for (size_t row = 0; row < texts.size() && row < readoutPoints_.size(); ++row)
        dc.TextOut(readoutPoints_[row], texts[row]);
    dc.RestoreDC(-1);
}

// The date takes the first row, so at most five values fit in the six rows.
void quotes::drawReadoutDateAndValues(TDC& dc, const std::vector<std::string>& values) const
{
    std::vector<std::string> rows{readoutDate_};
    rows.insert(rows.end(), values.begin(), values.end());
    drawReadoutRows(dc, rows, TA_BASELINE);
}

// Turns a cursor y into a price label. The x argument is unused. A denominator below 8 gives two
// decimals, otherwise three.
void quotes::setCursorPrice(TDC& dc, int, int y, double scale, int offset, int denominator)
{
    const char* format = denominator < 8 ? "%8.2f " : "%8.3f ";
    const double s = std::trunc(scale);
    double price = 0;
    if (denominator <= 0) {
        // No rounding step: the price as it is.
        price = (y + static_cast<double>(offset)) / scale;
    } else if (s >= 1 && s <= 2147483647.0) {
        // The exact integer rule: round (y + offset) / s to a multiple of 1 / denominator.
        const std::int64_t si = static_cast<std::int64_t>(s);
        // The product is formed in 64 bits so that (y + offset) × denominator cannot overflow int.
        // For example, y 101, offset 0, scale 10 and denominator 4 give a = 404 and q = 40 with
        // remainder 4.
        const std::int64_t a = (static_cast<std::int64_t>(y) + offset) * denominator;
        std::int64_t q = a / si;
        // A remainder of at least half of s rounds up. In the example, 4 < 5, so q stays 40.
        if (a % si >= si / 2)
            ++q;
        // Integer division, then division by the untruncated scale. In the example, 40 × 10 / 4 =
        // 100, and 100 / 10 = 10.0: the exact 10.1 rounded to the nearest quarter.
        price = static_cast<double>(q * si / denominator) / scale;
    } else {
        // A scale below 1 (a very wide price range): the same rounding in floating point.
        const double exact = (y + static_cast<double>(offset)) / scale;
        // For example, an exact 3.37 with denominator 8 gives round(26.96) = 27, and 27 / 8 =
        // 3.375.
        price = std::round(exact * denominator) / denominator;
    }
    cursorLabel_ = formatValue(format, price);
    // The label's place is fixed at logical (0, 400), converted to device once here.
    cursorPoint_ = logicalToDevice(dc, {0, 400});
}

void quotes::setCursorValue(TDC& dc, double value)
{
    // Same place as the price label, but the value is shown unrounded with three decimals.
    cursorLabel_ = formatValue("%8.3f", value);
    cursorPoint_ = logicalToDevice(dc, {0, 400});
}

void quotes::drawCursorLabel(TDC& dc) const
{
    dc.SaveDC();
    selectFont(dc, readoutFont_);
    dc.SelectObject(pen_);
    dc.SetTextAlign(TA_BASELINE);
    // Left-aligned on the baseline at `cursorPoint_`, in the readout font.
    dc.TextOut(cursorPoint_, cursorLabel_);
    dc.RestoreDC(-1);
}
