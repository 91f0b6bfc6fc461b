#include "chartelements/candlebodies.h"

#include "chartelements/logicaltodevice.h"

void CandleBodies::add(const TDC& dc, int wickX, int left, int right, int open, int high, int low, int close)
{
    const bool rising = open < close;
    const int top = rising ? close : open;
    const int bottom = rising ? open : close;
    topCentre_.push_back(logicalToDevice(dc, {wickX, top}));
    highEnd_.push_back(logicalToDevice(dc, {wickX, high}));
    bottomCentre_.push_back(logicalToDevice(dc, {wickX, bottom}));
    lowEnd_.push_back(logicalToDevice(dc, {wickX, low}));
    bodyTopLeft_.push_back(logicalToDevice(dc, {left, top}));
    bodyBottomRight_.push_back(logicalToDevice(dc, {right, bottom}));
    falling_.push_back(!rising);
}

void CandleBodies::draw(TDC& dc, const TPen& pen) const
{
    dc.SaveDC();
    dc.SelectObject(pen);
    const TBrush hollow(dc.GetBkColor());
    const TBrush filled(pen.GetColor());
    for (size_t k = 0; k < falling_.size(); ++k) {
        const TPoint wicks[] = {topCentre_[k], highEnd_[k], bottomCentre_[k], lowEnd_[k]};
        const int pointsPerWick[] = {2, 2};
        dc.PolyPolyline(wicks, pointsPerWick, 2);
        dc.SelectObject(falling_[k] ? filled : hollow);
        if (bodyTopLeft_[k].y == bodyBottomRight_[k].y) {
            dc.MoveTo(bodyTopLeft_[k]);
            dc.LineTo(bodyBottomRight_[k]);
        } else {
            dc.Rectangle(bodyTopLeft_[k], bodyBottomRight_[k]);
        }
    }
    dc.RestoreDC(-1);
}

void CandleBodies::clear()
{
    topCentre_.clear();
    highEnd_.clear();
    bottomCentre_.clear();
    lowEnd_.clear();
    bodyTopLeft_.clear();
    bodyBottomRight_.clear();
    falling_.clear();
}
