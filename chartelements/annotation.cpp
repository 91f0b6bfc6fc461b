/*
 * Holds the shared behaviour of every annotation kind: clicks arrive through addPoint or addBar,
 * each advancing clicksDone_, which also picks the prompt drawPrompt shows next. Subclasses fill
 * pts_ in compute, usually through toDevicePoint, and draw by pairing beginDraw with
 * RestoreDC(-1). The two-bar helpers read only the first two clicked bars and ask the series for
 * prices and x positions.
 */
#include "chartelements/annotation.h"

#include "chartelements/logicaltodevice.h"
#include "chartelements/quotes.h"

#include <algorithm>
#include <utility>

annotation::annotation(int clicksNeeded, bool freePoints, std::vector<std::string> prompts, TFontPtr font, TPen* pen,
                       quotes* series, TDC* dc)
    : clicksNeeded_(clicksNeeded), freePoints_(freePoints), pen_(pen), font_(std::move(font)), series_(series),
      dc_(dc)
{
    // clearPoints also empties prompts_, so the prompts must be stored after it, or they would be
    // lost.
    clearPoints();
    prompts_ = std::move(prompts);
}

void annotation::toDevice(TDC&) {}
void annotation::compute() {}
void annotation::draw(TDC&) {}
void annotation::setPen(TPen* pen) { pen_ = pen; }
void annotation::setRange(int, int) {}
bool annotation::needsText() const { return false; }
void annotation::setText(std::string) {}
void annotation::computeExtent() { extentTop_ = 0; }

void annotation::addPoint(int x, int y)
{
    clickPoints_.emplace_back(x, y);
    ++clicksDone_;
}

void annotation::addBar(int bar)
{
    clickBars_.push_back(bar);
    ++clicksDone_;
}

void annotation::clearPoints()
{
    clickPoints_.clear();
    prompts_.clear();
    clickBars_.clear();
}

void annotation::drawPrompt(TDC& dc, int x, int y) const
{
    // clicksDone_ indexes prompts_ directly, so this check keeps it in range.
    if (clicksDone_ < 0 || clicksDone_ >= promptCount())
        return;
    dc.SaveDC();
    if (font_)
        dc.SelectObject(*font_);
    dc.SetTextAlign(TA_BASELINE);
    // Text is drawn baseline-aligned at (x, y), which is why the blanks and the prompt land on the
    // same line.
    dc.TextOut(x, y, std::string(98, ' '));
    dc.TextOut(x, y, prompts_[clicksDone_]);
    dc.RestoreDC(-1);
}

void annotation::beginDraw(TDC& dc) const
{
    // Leaves the state saved; every caller must end with RestoreDC(-1), as drawFirstSegment does.
    dc.SaveDC();
    if (pen_)
        dc.SelectObject(*pen_);
}

void annotation::drawSegment(TDC& dc, const TPoint& from, const TPoint& to) const
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

void annotation::drawFirstSegment(TDC& dc) const
{
    beginDraw(dc);
    drawSegment(dc, pts_[0], pts_[1]);
    dc.RestoreDC(-1);
}

bool annotation::twoBars(int& a, int& b) const
{
    if (clickBars_.size() < 2 || clickBars_[0] == clickBars_[1])
        return false;
    a = std::min(clickBars_[0], clickBars_[1]);
    b = std::max(clickBars_[0], clickBars_[1]);
    return true;
}

bool annotation::troughAndPeak(TPoint& first, TPoint& second) const
{
    int a = 0, b = 0;
    if (!series_ || !twoBars(a, b))
        return false;
    // A smaller y at bar b's high counts as rising. For example, highs at y 200 on a and 150 on b
    // join a's low to b's high.
    const bool rising = series_->highPoint(b).y < series_->highPoint(a).y;
    first = rising ? series_->lowPoint(a) : series_->highPoint(a);
    second = rising ? series_->highPoint(b) : series_->lowPoint(b);
    return true;
}

bool annotation::rangeOfBars(int& high, int& low, int& startX, int& endX) const
{
    int a = 0, b = 0;
    if (!series_ || !twoBars(a, b))
        return false;
    high = series_->highest(a, b);
    low = series_->lowest(a, b);
    startX = series_->xOfBar(a);
    endX = series_->xOfBar(b);
    return true;
}

TPoint annotation::toDevicePoint(const TPoint& logical) const
{
    // Without a pane context the point is returned unchanged.
    return dc_ ? logicalToDevice(*dc_, logical) : logical;
}

TPen dashedPenLike(const TPen* pen)
{
    LOGPEN description;
    if (pen)
        pen->GetObject(description);
    // Only the colour is kept from the pen's description; width and style are replaced.
    return TPen(TColor(description.lopnColor), 1, PS_DASH);
}
