/*
 * Gathers the pixels a one-pixel pen lays along chains of lines, then either resolves them so each
 * pixel appears once in the colour it was laid in last, or paints them in laying order. begin
 * resets the batch and each addChain appends clipped pixels to laid_, with gap flags in isGap_
 * only when gaps are shown, and widens bounds_. resolve either copies, dedupes with a bitmap over
 * bounds_, or dedupes with a stable sort. seen_ and order_ are scratch buffers kept from batch to
 * batch.
 */
#include "platform/base/gdipenpixels.h"

#include "platform/base/gdiraster.h"

#include <algorithm>
#include <numeric>

namespace {

// The low kGdiStylePeriod bits set; a pen mask equal to this draws every pixel in the pen colour.
constexpr std::uint32_t kSolidMask = (std::uint32_t{1} << kGdiStylePeriod) - 1;
// Below this many pixels of one colour, drawing a repeated pixel twice costs
// less than finding the repeats.
constexpr size_t kFewPixels = 64;

} // namespace

void GdiPenPixels::begin(std::uint32_t styleMask, bool gapsShown)
{
    // Bits past the period are dropped so a solid pen's mask compares equal to kSolidMask in
    // addChain.
    styleMask_ = styleMask & kSolidMask;
    gapsShown_ = gapsShown;
    anyGap_ = false;
    bounds_ = TRect();
    laid_.clear();
    isGap_.clear();
    pen_.clear();
    gaps_.clear();
}

int GdiPenPixels::addChain(const TPoint* vertices, size_t count, int styleStart, const TRect& visible)
{
    // Bounds grow only when the chain laid a visible pixel, so a wholly clipped chain leaves
    // bounds_ as it was.
    const size_t laidBefore = laid_.size();
    const int styleAfter = styleMask_ == kSolidMask ? addSolidChain(vertices, count, styleStart, visible)
                                                    : addStyledChain(vertices, count, styleStart, visible);
    if (laid_.size() > laidBefore)
        extendBounds(vertices, count, visible);
    return styleAfter;
}

void GdiPenPixels::extendBounds(const TPoint* vertices, size_t count, const TRect& visible)
{
    // Every pixel of a line lies within its end points' box; worked in 64
    // bits, since a vertex may stand at the end of the int range.
    long long left = vertices[0].x, top = vertices[0].y, right = left + 1, bottom = top + 1;
    for (size_t i = 1; i < count; ++i) {
        left = std::min<long long>(left, vertices[i].x);
        top = std::min<long long>(top, vertices[i].y);
        right = std::max<long long>(right, vertices[i].x + 1LL);
        bottom = std::max<long long>(bottom, vertices[i].y + 1LL);
    }
    // Each clamped side lies between a vertex coordinate and a side of `visible`, so it fits back
    // into an int.
    const TRect chain(static_cast<int>(std::max<long long>(left, visible.left)),
                      static_cast<int>(std::max<long long>(top, visible.top)),
                      static_cast<int>(std::min<long long>(right, visible.right)),
                      static_cast<int>(std::min<long long>(bottom, visible.bottom)));
    // An empty bounds_ means no chain has laid a pixel yet in this batch.
    bounds_ = bounds_.IsEmpty() ? chain
                                : TRect(std::min(bounds_.left, chain.left), std::min(bounds_.top, chain.top),
                                        std::max(bounds_.right, chain.right), std::max(bounds_.bottom, chain.bottom));
}

int GdiPenPixels::addSolidChain(const TPoint* vertices, size_t count, int styleStart, const TRect& visible)
{
    for (size_t i = 0; i + 1 < count; ++i)
        gdiAppendLinePixels(vertices[i], vertices[i + 1], visible, laid_);
    // A solid chain keeps every pixel, so the pattern is only advanced by the summed line lengths.
    return gdiStyleAfterChain(styleStart, vertices, count);
}

int GdiPenPixels::addStyledChain(const TPoint* vertices, size_t count, int styleStart, const TRect& visible)
{
    int style = styleStart;
    for (size_t i = 0; i + 1 < count; ++i) {
        const size_t before = laid_.size();
        const long long first = gdiAppendLinePixels(vertices[i], vertices[i + 1], visible, laid_);
        // Keep the gap pixels only where they are laid, and mark them.
        int position = static_cast<int>((style + first) % kGdiStylePeriod);
        size_t kept = before;
        for (size_t j = before; j < laid_.size(); ++j) {
            const bool on = (styleMask_ >> position & 1) != 0;
            if (on || gapsShown_) {
                // kept never passes j, so compacting in place overwrites only pixels already read.
                laid_[kept++] = laid_[j];
                // isGap_ runs parallel to laid_ only when gaps are shown; isGap() reads it only
                // when anyGap_, which is set just in that case.
                if (gapsShown_)
                    isGap_.push_back(!on);
                anyGap_ = anyGap_ || !on;
            }
            position = position + 1 == kGdiStylePeriod ? 0 : position + 1;
        }
        laid_.resize(kept);
        // The pattern advances by the whole line length, not the visible pixels, so clipping never
        // shifts it on the next line.
        style = gdiStyleAfterLine(style, vertices[i], vertices[i + 1]);
    }
    return style;
}

void GdiPenPixels::resolve()
{
    pen_.clear();
    gaps_.clear();
    // With one colour, a pixel laid twice ends the same, and below kFewPixels repeats cost less
    // than removing them.
    if (!anyGap_ && laid_.size() < kFewPixels) {
        // One colour, and too few pixels for their repeats to matter.
        pen_ = laid_;
        return;
    }
    const TRect box = bounds();
    // The area is taken in 64 bits; at the default limit a 4096 by 4096 box still uses the bitmap.
    if (static_cast<long long>(box.Width()) * box.Height() <= bitmapLimit_)
        resolveWithBitmap(box);
    else
        resolveBySorting();
}

// Later pixels overwrite earlier ones, so each ends in its last laid colour; `box` must hold every
// laid pixel, as bounds() does.
void GdiPenPixels::paint(std::uint32_t* image, int stride, const TRect& box, std::uint32_t pen, std::uint32_t gap) const
{
    for (size_t k = 0; k < laid_.size(); ++k) {
        const TPoint& p = laid_[k];
        image[static_cast<size_t>(p.y - box.top) * static_cast<size_t>(stride) + static_cast<size_t>(p.x - box.left)] =
            isGap(k) ? gap : pen;
    }
}

void GdiPenPixels::resolveWithBitmap(const TRect& box)
{
    // Walking backwards, the first time a pixel is met is the last time it was laid.
    const long long width = box.Width();
    // Rounded up to whole words: a 10 by 10 box needs 2 words.
    const size_t words = static_cast<size_t>((width * box.Height() + 63) / 64);
    if (seen_.size() < words)
        seen_.resize(words);
    // Only the words in use are cleared; seen_ keeps its larger size across batches.
    std::fill(seen_.begin(), seen_.begin() + static_cast<std::ptrdiff_t>(words), 0);
    for (size_t k = laid_.size(); k-- > 0;) {
        const TPoint& p = laid_[k];
        // Row-major bit index within the box.
        const auto bit = static_cast<size_t>((p.y - box.top) * width + (p.x - box.left));
        const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        if (seen_[bit / 64] & mask)
            continue;
        seen_[bit / 64] |= mask;
        (isGap(k) ? gaps_ : pen_).push_back(p);
    }
}

void GdiPenPixels::resolveBySorting()
{
    // Equal pixels stay in laying order, so the last of each run was laid last.
    order_.resize(laid_.size());
    // Indices 0..n-1, sorted by row then column; stable_sort keeps equal pixels in laying order.
    std::iota(order_.begin(), order_.end(), 0u);
    std::stable_sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const TPoint &p = laid_[a], &q = laid_[b];
        return p.y != q.y ? p.y < q.y : p.x < q.x;
    });
    for (size_t k = 0; k < order_.size(); ++k) {
        const std::uint32_t index = order_[k];
        // Only the last index of each run of equal pixels is kept.
        if (k + 1 < order_.size() && laid_[order_[k + 1]] == laid_[index])
            continue;
        (isGap(index) ? gaps_ : pen_).push_back(laid_[index]);
    }
}
