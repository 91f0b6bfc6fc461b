#pragma once
// The pixels a one-pixel pen lays along chains of lines, gathered in drawing
// order, so that a whole batch of lines reaches the device at once and every
// pixel still ends in the colour it was laid in last, as when the lines are
// drawn one after another: either resolved to the pixels each colour holds at
// the end (one call per colour on a device that takes points), or laid in
// order onto an image of their bounding box.

#include "platform/base/geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GdiPenPixels {
public:
    // Resolving keeps one bit per pixel of the batch's bounding box up to
    // this many pixels, and sorts the pixels of a larger box instead.
    static constexpr long long kDefaultBitmapLimit = 1LL << 24;
    explicit GdiPenPixels(long long bitmapLimit = kDefaultBitmapLimit) : bitmapLimit_(bitmapLimit) {}

    // Starts a batch for a pen pattern (gdiStyleMask); the gaps are laid in
    // the background colour when shown (opaque mode), else left untouched.
    void begin(std::uint32_t styleMask, bool gapsShown);
    // Lays the lines through `count` device vertices, each end pixel excluded,
    // the pattern starting at styleStart and running on from line to line;
    // only pixels inside `visible` are kept. Returns the pattern position after
    // the chain.
    int addChain(const TPoint* vertices, size_t count, int styleStart, const TRect& visible);
    size_t size() const { return laid_.size(); }
    // A box that holds every laid pixel: the box of the vertices of the chains
    // that laid any, within what was visible; empty when there is none.
    TRect bounds() const { return bounds_; }
    // Makes penPixels() and gapPixels() hold every laid pixel once, in the
    // colour it was laid in last.
    void resolve();
    // Lays the pixels in drawing order onto an image of `box` (which holds
    // them all): one 32-bit value per pixel, rows `stride` values apart; pen
    // pixels take the value `pen`, gap pixels `gap`.
    void paint(std::uint32_t* image, int stride, const TRect& box, std::uint32_t pen, std::uint32_t gap) const;

    const std::vector<TPoint>& penPixels() const { return pen_; }
    const std::vector<TPoint>& gapPixels() const { return gaps_; }

private:
    bool isGap(size_t k) const { return anyGap_ && isGap_[k] != 0; }
    int addSolidChain(const TPoint* vertices, size_t count, int styleStart, const TRect& visible);
    int addStyledChain(const TPoint* vertices, size_t count, int styleStart, const TRect& visible);
    void extendBounds(const TPoint* vertices, size_t count, const TRect& visible);
    void resolveWithBitmap(const TRect& box);
    void resolveBySorting();

    long long bitmapLimit_;
    std::uint32_t styleMask_ = ~std::uint32_t{0};
    bool gapsShown_ = false;
    bool anyGap_ = false;
    TRect bounds_;
    std::vector<TPoint> laid_;       // in drawing order
    std::vector<std::uint8_t> isGap_; // per laid pixel, for a styled pen whose gaps are shown
    std::vector<TPoint> pen_;
    std::vector<TPoint> gaps_;
    std::vector<std::uint64_t> seen_;
    std::vector<std::uint32_t> order_;
};
