// The conversion of a whole series of logical coordinates against the
// one-value conversion it must match bit for bit: every edge value at every
// place of a span, in the vectorised blocks and in the last few values alike,
// on mappings that convert in doubles, past 2^52 and with clamped results.

#include "chartelements/logicaltodevice.h"
#include "platform/base/gdicoorddc.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

// Span lengths with and without a tail after the blocks, and a span of one.
constexpr std::size_t spanLengths[] = {1, 7, 8, 9, 16, 21};

// Each span length, with `edge` at each place among ordinary values.
template <class Check> void forEachPlacement(const std::vector<int>& ordinary, int edge, Check check)
{
    for (std::size_t length : spanLengths)
        for (std::size_t place = 0; place < length; ++place) {
            std::vector<int> span(length);
            for (std::size_t k = 0; k < length; ++k)
                span[k] = k == place ? edge : ordinary[k % ordinary.size()];
            check(span);
        }
}

struct Mapping {
    int windowOrg, viewportExt, windowExt, viewportOrg;
};

LogicalToDevice converterOf(const Mapping& m, TCoordinateDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg({m.windowOrg, m.windowOrg});
    dc.SetViewportOrg({m.viewportOrg, m.viewportOrg});
    dc.SetWindowExt({m.windowExt, m.windowExt});
    dc.SetViewportExt({m.viewportExt, m.viewportExt});
    return LogicalToDevice(dc);
}

TEST(LogicalToDeviceSpans, MatchTheOneValueConversionOnEveryMapping)
{
    const Mapping mappings[] = {
        {0, 1, 1, 0},                       // the identity
        {0, 333, 1000, 0},                  // truncation toward zero both sides of 0
        {30000, 500, -30000, 520},          // a price pane: y grows downward
        {0, 900, 100000, 40},               // a pane's x
        {0, 1, 3, 0},
        {0, 2147483647, 3, 0},              // past 2^52 for most values
        {1, 2097151, 7, -5},                // near 2^52
        {-2147483647, 1048577, 2147483646, 0},
        {0, 1 << 26, (1 << 26) - 1, 0},     // quotients just below an integer
        {5, -777, 1001, 40},                // a negative scale
        {0, 5, -3, 9},
        {0, 1, 1, intMax},                  // results clamped at the top
        {0, 1, 1, intMin},                  // and at the bottom
        {0, 3, 2, 1000},                    // clamped only for large values
        {intMin, -1, 1, intMin},
    };
    const int edges[] = {0, 1, -1, 999, -999, 2999, -2999, 1 << 26, 123456789, -123456789,
                         intMax, intMax - 1, intMin, intMin + 1, 715827882, -715827883};
    const std::vector<int> ordinary = {100, -250, 31000, 29000, 7};
    for (const Mapping& m : mappings) {
        TCoordinateDC dc;
        const LogicalToDevice device = converterOf(m, dc);
        for (const int edge : edges)
            forEachPlacement(ordinary, edge, [&](const std::vector<int>& span) {
                std::vector<int> xs(span.size() + 1, 77), ys(span.size() + 1, 77);
                device.x(span.data(), span.size(), xs.data());
                device.y(span.data(), span.size(), ys.data());
                for (std::size_t k = 0; k < span.size(); ++k) {
                    EXPECT_EQ(xs[k], device.x(span[k])) << "value " << span[k] << " mapping " << m.windowOrg << ","
                                                        << m.viewportExt << "," << m.windowExt << "," << m.viewportOrg;
                    EXPECT_EQ(ys[k], device.y(span[k])) << "value " << span[k];
                }
                EXPECT_EQ(xs.back(), 77) << "written past the span";
                EXPECT_EQ(ys.back(), 77) << "written past the span";
            });
    }
}

TEST(LogicalToDeviceSpans, EmptySpanWritesNothing)
{
    TCoordinateDC dc;
    const LogicalToDevice device = converterOf({0, 333, 1000, 0}, dc);
    int out = 77;
    const int in = 5;
    device.x(&in, 0, &out);
    EXPECT_EQ(out, 77);
}

} // namespace
