/*
 * Range annotations take the high, low and x span of the bars between two clicks. rangeLevels
 * draws horizontal lines at ratios of the range height, one of them dashed. tironeLevelsMean draws
 * five levels around the mean of high, low and the later bar's close, with the middle one dashed.
 * Each draw opens with beginDraw and closes with RestoreDC(-1).
 */
#include "chartelements/levels.h"

#include "chartelements/coordinate.h"
#include "chartelements/quotes.h"

#include <algorithm>
#include <cstdlib>

namespace {

const std::vector<std::string> rangePrompts = {"Please click on start of range.", "Please click on end of range.   "};

// Draws one level line with the dashed pen, in its own saved state.
void drawDashed(TDC& dc, const TPen& dashed, const TPoint& from, const TPoint& to)
{
    // Its own saved state keeps the dashed pen from staying selected for the lines after it.
    dc.SaveDC();
    dc.SelectObject(dashed);
    dc.MoveTo(from);
    dc.LineTo(to);
    dc.RestoreDC(-1);
}

} // namespace

rangeLevels::rangeLevels(quotes* series, TDC* dc, TFontPtr font, TPen* pen, std::vector<double> ratios,
                         size_t dashedLevel)
    : annotation(2, false, rangePrompts, std::move(font), pen, series, dc), ratios_(std::move(ratios)),
      dashedLevel_(dashedLevel)
{
}

void rangeLevels::compute()
{
    int high = 0, low = 0, startX = 0, endX = 0;
    // If the range cannot be found, the previous corners stay.
    if (!rangeOfBars(high, low, startX, endX))
        return;
    // Corners 0 and 1 give the top line's ends, and corner 2 gives the bottom's y.
    const TPoint corners[4] = {{startX, high}, {endX, high}, {startX, low}, {endX, low}};
    for (int i = 0; i < 4; ++i)
        pts_[i] = toDevicePoint(corners[i]);
}

void rangeLevels::draw(TDC& dc)
{
    beginDraw(dc);
    const TPen dashed = dashedPenLike(pen_);
    const int height = std::abs(pts_[2].y - pts_[0].y);
    for (size_t i = 0; i < ratios_.size(); ++i) {
        // Corner y values of 100 and 300 give height 200, so ratio 0.25 draws at y 150.
        const int y = toCoordinate(height * ratios_[i] + pts_[0].y);
        const TPoint from(pts_[0].x, y), to(pts_[1].x, y);
        // In both subclasses the dashed index picks the 0.5 level.
        if (i == dashedLevel_)
            drawDashed(dc, dashed, from, to);
        else
            drawSegment(dc, from, to);
    }
    dc.RestoreDC(-1);
}

quadrantLines::quadrantLines(quotes* series, TDC* dc, TFontPtr font, TPen* pen)
    : rangeLevels(series, dc, std::move(font), pen, {0, 0.25, 0.5, 0.75, 1}, 2)
{
}

std::unique_ptr<annotation> quadrantLines::clone() const { return std::make_unique<quadrantLines>(*this); }

tironeLevelsMidpoint::tironeLevelsMidpoint(quotes* series, TDC* dc, TFontPtr font, TPen* pen)
    : rangeLevels(series, dc, std::move(font), pen, {0.333, 0.5, 0.667}, 1)
{
}

std::unique_ptr<annotation> tironeLevelsMidpoint::clone() const
{
    return std::make_unique<tironeLevelsMidpoint>(*this);
}

tironeLevelsMean::tironeLevelsMean(quotes* series, TDC* dc, TFontPtr font, TPen* pen)
    : annotation(2, false, rangePrompts, std::move(font), pen, series, dc)
{
}

std::unique_ptr<annotation> tironeLevelsMean::clone() const { return std::make_unique<tironeLevelsMean>(*this); }

bool tironeLevelsMean::levels(int (&values)[5], int& startX, int& endX)
{
    int high = 0, low = 0;
    if (!rangeOfBars(high, low, startX, endX))
        return false;
    int x = 0, barHigh = 0, barLow = 0, close = 0, volume = 0;
    // Only the close of the later clicked bar is used.
    series_->barValues(std::max(clickBars_[0], clickBars_[1]), x, barHigh, barLow, close, volume);
    // High 120, low 90 and close 105 give mean 105 and levels 135, 120, 105, 90 and 75.
    const int mean = (high + low + close) / 3;
    values[0] = high + mean - low;
    values[1] = 2 * mean - low;
    values[2] = mean;
    values[3] = 2 * mean - high;
    values[4] = mean + low - high;
    extentTop_ = values[0];
    extentBottom_ = values[4];
    return true;
}

void tironeLevelsMean::compute()
{
    int values[5];
    int startX = 0, endX = 0;
    if (!levels(values, startX, endX))
        return;
    for (int i = 0; i < 5; ++i) {
        pts_[2 * i] = toDevicePoint(TPoint(startX, values[i]));
        pts_[2 * i + 1] = toDevicePoint(TPoint(endX, values[i]));
    }
}

void tironeLevelsMean::draw(TDC& dc)
{
    beginDraw(dc);
    const TPen dashed = dashedPenLike(pen_);
    for (int i = 0; i < 10; i += 2) {
        // i equal to 4 is the third level, the mean.
        if (i == 4)
            drawDashed(dc, dashed, pts_[i], pts_[i + 1]);
        else
            drawSegment(dc, pts_[i], pts_[i + 1]);
    }
    dc.RestoreDC(-1);
}

void tironeLevelsMean::setRange(int first, int last)
{
    addBar(first);
    addBar(last);
}

void tironeLevelsMean::computeExtent()
{
    int values[5];
    int startX = 0, endX = 0;
    // Called only for the extent it sets; on failure the extent keeps its old values.
    levels(values, startX, endX);
}
