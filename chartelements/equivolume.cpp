/*
 * Lays out one box per visible bar, from its volume-width left x and its high to its own x and its
 * low, then paints the boxes. layout only appends corners, so clearLayout has to run before each
 * new layout. highPoint and lowPoint read the laid-out corners.
 */
#include "chartelements/equivolume.h"

#include "chartelements/logicaltodevice.h"

equiVolume::equiVolume(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                       const TPen& pen, std::vector<int> high, std::vector<int> low, std::vector<int> volume)
    : volumeQuotes(parent, x, firstBar, lastBar, name, pen, {false, true, true, false, true})
{
    high_ = std::move(high);
    low_ = std::move(low);
    volume_ = std::move(volume);
}

void equiVolume::layout(TDC& dc)
{
    const LogicalToDevice device(dc);
    for (int i = firstBar_; i < visibleEnd(); ++i) {
        boxTopLeft_.push_back(device({volumeBoxLeft(x_, i), high_[i]}));
        boxBottomRight_.push_back(device({x_[i], low_[i]}));
    }
}

void equiVolume::draw(TDC& dc, int)
{
    dc.SaveDC();
    dc.SelectObject(pen_);
    // GDI fills each rectangle with the selected brush, here the background colour, so whatever
    // lies under a box is covered.
    dc.SelectObject(TBrush(dc.GetBkColor()));
    for (size_t k = 0; k < boxTopLeft_.size(); ++k)
        dc.Rectangle(boxTopLeft_[k], boxBottomRight_[k]);
    dc.RestoreDC(-1);
}

void equiVolume::clearLayout()
{
    boxTopLeft_.clear();
    boxBottomRight_.clear();
}

std::vector<std::string> equiVolume::annotationNames() const
{
    return {"text", "line", "horizontal line", "quadrant lines", "Tirone midpoint"};
}

TPoint equiVolume::highPoint(int bar) const
{
    const TPoint topLeft = pointOfBar(boxTopLeft_, bar), bottomRight = pointOfBar(boxBottomRight_, bar);
    // Box edges at x 100 and 120 give x 110.
    return {(topLeft.x + bottomRight.x) / 2, topLeft.y};
}

TPoint equiVolume::lowPoint(int bar) const
{
    const TPoint topLeft = pointOfBar(boxTopLeft_, bar), bottomRight = pointOfBar(boxBottomRight_, bar);
    return {(topLeft.x + bottomRight.x) / 2, bottomRight.y};
}
