#pragma once
// The device geometry of candles, shared by the candlestick and candle-volume
// displays: two wicks at the wick x and a body between a left and a right x.
// A bar whose close is not above its open is falling: its body is filled with
// the pen colour, a rising body with the context's background colour. The
// candles are not stored: each paint converts the display's own logical
// values with the mapping read at layout, which costs a few multiplications
// a candle and spares a copy of every bar in device units.

#include "chartelements/logicaltodevice.h"
#include "platform/base/gdidc.h"

#include <functional>

class CandleBodies {
public:
    // One candle in logical units: the wick x, the body's left and right x and the four prices.
    struct Logical {
        int wickX, left, right;
        int open, high, low, close;
    };
    // Candle k of count, in logical units; read again on every paint.
    using Source = std::function<Logical(int k)>;

    CandleBodies() = default;
    // The source reads the display that owns these candles: a copy would read the original.
    CandleBodies(const CandleBodies&) = delete;
    CandleBodies& operator=(const CandleBodies&) = delete;

    // Takes the pane context's mapping, read once for all the candles, and
    // the candles' count and source.
    void layout(const LogicalToDevice& device, int count, Source source);
    void draw(TDC& dc, const TPen& pen) const;
    void clear();

    // The device ends of candle k's wicks; (0, 0) for no such candle.
    TPoint highEnd(int k) const;
    TPoint lowEnd(int k) const;

private:
    // Device coordinates: the wick x, the body's left and right x, and the
    // y of the body's top and bottom and of the wicks' ends.
    struct Candle {
        int wickX, left, right;
        int top, high, bottom, low;
        bool falling;
    };
    Candle candle(int k) const;

    LogicalToDevice device_;
    int count_ = 0;
    Source source_;
};
