#pragma once
// The device geometry of candles, shared by the candlestick and candle-volume
// displays: two wicks at the wick x and a body between a left and a right x.
// A bar whose close is not above its open is falling: its body is filled with
// the pen colour, a rising body with the context's background colour.

#include "platform/base/gdidc.h"

#include <vector>

class CandleBodies {
public:
    // All arguments logical; converted with logicalToDevice on dc.
    void add(const TDC& dc, int wickX, int left, int right, int open, int high, int low, int close);
    void draw(TDC& dc, const TPen& pen) const;
    void clear();

    const std::vector<TPoint>& highEnds() const { return highEnd_; }
    const std::vector<TPoint>& lowEnds() const { return lowEnd_; }
    size_t size() const { return falling_.size(); }

private:
    std::vector<TPoint> topCentre_;
    std::vector<TPoint> highEnd_;
    std::vector<TPoint> bottomCentre_;
    std::vector<TPoint> lowEnd_;
    std::vector<TPoint> bodyTopLeft_;
    std::vector<TPoint> bodyBottomRight_;
    std::vector<bool> falling_;
};
