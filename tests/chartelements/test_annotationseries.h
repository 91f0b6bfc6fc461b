#pragma once
// A small laid-out price series for the annotation tests: finance bars in the
// logical units of a price pane whose context maps logical (x, y) to device
// (x, 400 - y), so prices grow upward and device x equals logical x. Drawing
// goes to a recording context in device units.

#include "chartelements/financebars.h"
#include "platform/base/gdicoorddc.h"
#include "platform/base/gdirecorddc.h"
#include "tests/chartelements/printgeometry.h"

#include <memory>
#include <utility>
#include <vector>

namespace annotationtest {

struct Bars {
    std::vector<int> x, high, low, close;
};

class PricePane {
public:
    explicit PricePane(const Bars& bars, int firstBar = 0, int lastBar = -1)
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt({1000, -1000});
        dc.SetViewportExt({1000, 1000});
        dc.SetViewportOrg({0, 400});
        const int last = lastBar < 0 ? static_cast<int>(bars.x.size()) - 1 : lastBar;
        series = std::make_unique<financeBars>(nullptr, bars.x, firstBar, last, "prices", TPen(TColor::Black), 10,
                                               bars.high, bars.low, bars.close, bars.close);
        series->layout(dc);
    }

    TCoordinateDC dc;
    std::unique_ptr<financeBars> series;
};

// Bars 0..5 at x 0, 50, ..., 250. Bar 2's low and bar 4's high lie at
// device (100, 300) and (200, 100): a rising swing; bars 4 and 5 fall.
inline Bars swingBars()
{
    return {{0, 50, 100, 150, 200, 250},
            {160, 170, 150, 250, 300, 280},
            {120, 110, 100, 130, 200, 220},
            {140, 150, 120, 200, 260, 250}};
}

// count bars at x = 10 * i with lows 100 + 2i, highs 50 above them.
inline Bars risingBars(int count)
{
    Bars bars;
    for (int i = 0; i < count; ++i) {
        bars.x.push_back(10 * i);
        bars.low.push_back(100 + 2 * i);
        bars.high.push_back(150 + 2 * i);
        bars.close.push_back(125 + 2 * i);
    }
    return bars;
}

using Segment = std::pair<TPoint, TPoint>;

inline std::vector<Segment> segments(const TRecordingDC& dc)
{
    std::vector<Segment> result;
    for (const GdiRecord& r : dc.recordsOf(GdiShape::Line))
        result.emplace_back(r.shape.device[0], r.shape.device[1]);
    return result;
}

inline std::vector<int> segmentHeights(const TRecordingDC& dc)
{
    std::vector<int> result;
    for (const Segment& s : segments(dc))
        result.push_back(s.first.y);
    return result;
}

} // namespace annotationtest
