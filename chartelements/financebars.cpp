#include "chartelements/financebars.h"

#include "chartelements/logicaltodevice.h"

financeBars::financeBars(TWindow* parent, const std::vector<int>& x, int firstBar, int lastBar, const std::string& name,
                 const TPen& pen, int barSpacing, const std::vector<int>& high, const std::vector<int>& low,
                 const std::vector<int>& open, const std::vector<int>& close)
    : ohlcQuotes(parent, x, firstBar, lastBar, name, pen, barSpacing, high, low, open, close)
{
}

void financeBars::layout(TDC& dc)
{
    const int h = halfWidth(dc, barSpacing_, 50, 100);
    for (int i = firstBar_; i < visibleEnd(); ++i) {
        const int x = x_[i];
        strokeTop_.push_back(logicalToDevice(dc, {x, high_[i]}));
        strokeBottom_.push_back(logicalToDevice(dc, {x, low_[i]}));
        openFrom_.push_back(logicalToDevice(dc, {x, open_[i]}));
        openTo_.push_back(logicalToDevice(dc, {x - h, open_[i]}));
        closeFrom_.push_back(logicalToDevice(dc, {x, close_[i]}));
        closeTo_.push_back(logicalToDevice(dc, {x + h, close_[i]}));
    }
}

void financeBars::draw(TDC& dc, int)
{
    dc.SaveDC();
    dc.SelectObject(pen_);
    for (size_t k = 0; k < strokeTop_.size(); ++k) {
        dc.MoveTo(strokeTop_[k]);
        dc.LineTo(strokeBottom_[k]);
        dc.MoveTo(openFrom_[k]);
        dc.LineTo(openTo_[k]);
        dc.MoveTo(closeFrom_[k]);
        dc.LineTo(closeTo_[k]);
    }
    dc.RestoreDC(-1);
}

void financeBars::clearLayout()
{
    for (std::vector<TPoint>* v : {&strokeTop_, &strokeBottom_, &openFrom_, &openTo_, &closeFrom_, &closeTo_})
        v->clear();
}

TPoint financeBars::highPoint(int bar) const
{
    return pointOfBar(strokeTop_, bar);
}

TPoint financeBars::lowPoint(int bar) const
{
    return pointOfBar(strokeBottom_, bar);
}
