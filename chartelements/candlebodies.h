#pragma once
// The device geometry of candles, shared by the candlestick and candle-volume
// displays: two wicks at the wick x and a body between a left and a right x.
// A bar whose close is not above its open is falling: its body is filled with
// the pen colour, a rising body with the context's background colour.

#include "chartelements/logicaltodevice.h"
#include "platform/base/gdidc.h"

#include <vector>

class CandleBodies {
public:
    // Makes room for this many candles, so that adding them moves nothing.
    void reserve(size_t count) { candles_.reserve(count); }
    // All arguments logical; converted to device points by device, the
    // pane context's mapping read once for all the candles.
    void add(const LogicalToDevice& device, int wickX, int left, int right, int open, int high, int low, int close);
    void draw(TDC& dc, const TPen& pen) const;
    void clear();

    // The device ends of candle k's wicks (the k-th added); (0, 0) for no such candle.
    TPoint highEnd(int k) const;
    TPoint lowEnd(int k) const;
    size_t size() const { return candles_.size(); }

private:
    // Device coordinates: the wick x, the body's left and right x, and the
    // y of the body's top and bottom and of the wicks' ends.
    struct Candle {
        int wickX, left, right;
        int top, high, bottom, low;
        bool falling;
    };
    std::vector<Candle> candles_;
};
