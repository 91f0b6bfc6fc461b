#pragma once
// The rows of a 32-bit image that the drawing layer writes opaque pixels into
// itself, where the device would lay them unchanged: solid fills and the
// lines of a one-pixel pen, laid at once in drawing order, so every pixel
// ends in the colour laid on it last without gathering anything first.

#include "platform/base/geometry.h"

#include <cstddef>
#include <cstdint>

class GdiPixelRows {
public:
    GdiPixelRows() = default;
    // Rows `stride` values apart from `bits`; the pixel drawn at (x, y) is
    // the image's pixel (x + offset.x, y + offset.y).
    GdiPixelRows(std::uint32_t* bits, std::ptrdiff_t stride, TPoint offset)
        : bits_(bits), stride_(stride), offset_(offset)
    {
    }

    // Every pixel of `rect`, which lies on the image.
    void fill(const TRect& rect, std::uint32_t pixel);
    // The lines through `count` vertices, each end pixel excluded, in a pen
    // pattern (gdiStyleMask) starting at styleStart and running on from line
    // to line: pattern pixels take `pen`, gaps `gap` when shown, else stay.
    // Only the pixels inside `visible`, which lies on the image, are laid.
    void layChain(const TPoint* vertices, size_t count, int styleStart, std::uint32_t styleMask, bool gapsShown,
                  std::uint32_t pen, std::uint32_t gap, const TRect& visible);

private:
    std::uint32_t* row(int y) const { return bits_ + static_cast<std::ptrdiff_t>(y + offset_.y) * stride_ + offset_.x; }

    std::uint32_t* bits_ = nullptr;
    std::ptrdiff_t stride_ = 0;
    TPoint offset_;
};
