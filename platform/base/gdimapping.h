#pragma once
// The mapping between the logical coordinates of a device context and its
// device pixels: a mapping mode with window and viewport origins and extents.
//   device = (logical - window origin) * viewport extent / window extent + viewport origin
// worked in 64-bit integers and rounded to the nearest pixel (halves away from
// zero). A negative extent flips its axis.

#include "platform/base/geometry.h"

#include <cstdint>

constexpr int MM_TEXT = 1;        // one logical unit is one pixel, y grows downward
constexpr int MM_ISOTROPIC = 7;   // free extents, but equal units on both axes
constexpr int MM_ANISOTROPIC = 8; // free extents

class GdiMapping {
public:
    int mode() const { return mode_; }
    // Switching to MM_TEXT puts both extents back to 1:1; the origins stay.
    void setMode(int mode);

    TPoint windowOrg() const { return windowOrg_; }
    TPoint viewportOrg() const { return viewportOrg_; }
    void setWindowOrg(const TPoint& p) { windowOrg_ = p; }
    void setViewportOrg(const TPoint& p) { viewportOrg_ = p; }

    TSize windowExt() const { return windowExt_; }
    // In MM_ISOTROPIC the viewport extent in use is the requested one shrunk on
    // one axis so that both axes have the same unit size (signs kept).
    TSize viewportExt() const;

    // Both refuse (return false, change nothing) in MM_TEXT and for a zero extent.
    bool setWindowExt(const TSize& extent);
    bool setViewportExt(const TSize& extent);

    TPoint toDevice(const TPoint& logical) const;
    TPoint toLogical(const TPoint& device) const;

    // A length along x (or y) in logical units as device pixels, and back, unsigned.
    int widthToDevice(int logicalWidth) const;
    int heightToDevice(int logicalHeight) const;
    int widthToLogical(int deviceWidth) const;
    int heightToLogical(int deviceHeight) const;

    friend bool operator==(const GdiMapping&, const GdiMapping&) = default;

private:
    int mode_ = MM_TEXT;
    TPoint windowOrg_;
    TPoint viewportOrg_;
    TSize windowExt_{1, 1};
    TSize viewportExt_{1, 1};
};

// a * b / c rounded to the nearest integer (halves away from zero), clamped to int.
int gdiMulDiv(std::int64_t a, std::int64_t b, std::int64_t c);
