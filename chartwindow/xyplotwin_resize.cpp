// Readout area, hit-test pane and resizing: the child controls keep their
// proportions, the chart keeps drawing in set-up units.

#include "chartelements/coordinate.h"
#include "chartelements/plotconfignames.h"
#include "chartwindow/chartsharedstate.h"
#include "chartwindow/scaledtextheight.h"
#include "chartwindow/xyplotwin.h"
#include "platform/base/textfile.h"
#include "platform/ui/gdiqtfont.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <sys/stat.h>

namespace {

// Logical units between two readout rows of the 2000 the rows' context spans,
// and the most rows a readout has (date, open, high, low, close, volume).
constexpr int readoutRowPitch = 250;
constexpr int readoutLogicalHeight = 2000;
constexpr int readoutRows = 6;
constexpr const char* readoutSample = "Volume: 0.";

// The readout rows for a client rectangle: viewport extent (cx, cy) and
// origin (x, y). The rows stand one pitch apart; when a pitch of 0.2 of the
// height is less than a line of the readout font the area grows, keeping its
// last row where it was (the date sliders lie below it) and moving the rows
// above it up, so each row gets its font's full height.
struct ReadoutPlace {
    int cx, cy, x, y;
};

ReadoutPlace readoutPlace(const TRect& client, double priceWidth, int left, int top, int lineHeight)
{
    const int W = toCoordinate(0.83 * client.Width());
    const int H = client.Height();
    const double f = (1 - priceWidth) * 0.5;
    const int cy = toCoordinate(0.2 * H);
    const int needed = lineHeight * readoutLogicalHeight / readoutRowPitch;
    const int grown = std::max(cy, needed);
    const int lastRowShift = (grown - cy) * readoutRows * readoutRowPitch / readoutLogicalHeight;
    return {toCoordinate((f + 0.04) * W), grown, toCoordinate((1 - f - 0.06) * W + left),
            toCoordinate((1 - 0.06 - 0.2 - 0.04) * H + top) - lastRowShift};
}

// The cursor value's baseline stands a fifth of the area's height below
// its top. It stands right above the first row, a line and its descent
// above that row's baseline, where the area grew (which would lift it by
// half that growth, into the band readout box).
int cursorValueTop(const ReadoutPlace& p, int lineHeight)
{
    const int firstRow = p.cy * readoutRowPitch / readoutLogicalHeight;
    return p.y - std::min(p.cy / 2, p.cy / 5 - firstRow + lineHeight + lineHeight / 3);
}

// The longest line of "size.txt": four edges of up to 11 characters, each
// with its blank or newline.
constexpr size_t lineCapacity = 4 * 12;

// One line of "size.txt": the rectangle's four edges. Formatted by hand, as
// a stream costs more than the rest of the first resize of a new chart.
void appendRect(std::string& text, const TRect& r)
{
    char line[lineCapacity];
    char* end = line;
    for (int edge : {r.left, r.top, r.right, r.bottom}) {
        end = std::to_chars(end, line + sizeof line, edge).ptr;
        *end++ = ' ';
    }
    end[-1] = '\n';
    text.append(line, static_cast<size_t>(end - line));
}

// What the last write of "size.txt" left: its text, and the file as it stood
// right after. Every new chart is resized to the same size when it is shown
// and would write the same text again, and truncating and rewriting a file
// costs more than the rest of that resize; while the file is still the one
// that write left, it already holds the text.
class SizeFileWrites {
public:
    bool alreadyHolds(const char* path, const std::string& text) const
    {
        struct stat now {};
        return written_ && text == text_ && ::stat(path, &now) == 0 && now.st_dev == file_.st_dev &&
               now.st_ino == file_.st_ino && now.st_size == file_.st_size && sameTime(now.st_mtim, file_.st_mtim) &&
               sameTime(now.st_ctim, file_.st_ctim);
    }
    void wrote(const char* path, bool succeeded, const std::string& text)
    {
        written_ = succeeded && ::stat(path, &file_) == 0;
        text_ = written_ ? text : std::string();
    }

private:
    static bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

    bool written_ = false;
    std::string text_;
    struct stat file_ {};
};

} // namespace

void xyPlotWin::layoutReadoutArea()
{
    // Laid out in the set-up client rectangle, not the current one: painting
    // scales set-up units to the window's size, so a readout placed from the
    // current size would land elsewhere after a resize.
    const int lineHeight =
        tallestLine(fontStyle->screenFont(plotconfig::readout), readoutSample, setupClientRect.Size(), smallestClientSize);
    const ReadoutPlace p = readoutPlace(setupClientRect, priceWidth, plotLeft, plotTop, lineHeight);
    setPaneMapping(readoutDC, TSize(p.cx, p.cy), TPoint(p.x, p.y), TSize(1000, readoutLogicalHeight), TPoint(0, 0));
    readoutRect = TRect(p.x + p.cx / 2, p.y, p.x + p.cx, p.y + p.cy);
    const int top = cursorValueTop(p, lineHeight);
    cursorValueRect = TRect(readoutRect.left, top, readoutRect.right, top + p.cy / 4);
    setPaneMapping(readoutValueDC, TSize(p.cx, p.cy / 4), cursorValueRect.TopLeft(), TSize(1000, 500), TPoint(0, 0));
}

int xyPlotWin::readoutTop(int lineHeight) const
{
    const ReadoutPlace p =
        readoutPlace(setupClientRect, priceWidth, setupClientRect.left, setupClientRect.top, lineHeight);
    return cursorValueTop(p, lineHeight) + p.cy / 5 - lineHeight; // the cursor value's text
}

int xyPlotWin::smallestHeightHoldingReadouts(int from) const
{
    const TFontPtr font = fontStyle->screenFont(plotconfig::readout);
    const TSize setup = setupClientRect.Size();
    // Down from the set-up height, each line as tall as at any height above it.
    int tallest = tallestLine(font, readoutSample, setup, setup);
    if (bandBoxBottom(tallest) <= readoutTop(tallest)) {
        for (int height = setup.cy - 1; height >= from; --height) {
            tallest = std::max(tallest, lineHeightAt(font, readoutSample, setup, height));
            if (bandBoxBottom(tallest) > readoutTop(tallest))
                return height + 1;
        }
        return from;
    }
    // A face with a tall line (the font's size does not grow with the window)
    // needs more room than the set-up size: the least height above it at
    // which its lines, as tall as at any height above, take a share of the
    // window small enough.
    const auto holds = [&](int height) {
        const int line = tallestLine(font, readoutSample, setup, TSize(setup.cx, height));
        return bandBoxBottom(line) <= readoutTop(line);
    };
    // Twice the set-up height at most: a readout font picked larger than
    // that holds would make the window taller than a screen.
    int fails = setup.cy, high = 2 * setup.cy;
    if (holds(high)) {
        while (high - fails > 1) {
            const int middle = fails + (high - fails) / 2;
            (holds(middle) ? high : fails) = middle;
        }
    }
    return std::max(high, from);
}

void xyPlotWin::layoutPanes()
{
    // The readout rectangle stays in set-up units, as layoutReadoutArea made
    // it: painting scales it, and the trackers scale it when they invalidate it.
    const TRect client = GetClientRect();
    // The hit-test pane covers the price pane as painted at the current size:
    // painting scales the set-up plot area (0.87 of the height), so the pane
    // is taken from 0.87 of the current height too, not the full height, or
    // hit tests would miss the pane drawn on screen.
    const int W = toCoordinate(0.83 * client.Width());
    const int H = toCoordinate(0.87 * client.Height());
    setPaneMapping(priceHitDC, TSize(toCoordinate(W * priceWidth), toCoordinate(H * pricePaneHeight)),
                   TPoint(toCoordinate((leftMargin + axisStripWidth) * W + client.left),
                          toCoordinate(topMargin * H + client.top)),
                   priceMapping.windowExtent, priceMapping.windowOrigin);
    pricePaneRect = TRect(priceMapping.viewportOrigin, priceMapping.viewportExtent);
}

void xyPlotWin::evSize(UINT, const TSize& clientSize)
{
    if (setupClientRect.IsEmpty() || clientSize.cx <= 0 || clientSize.cy <= 0)
        return; // not set up yet, or minimized
    rescaleChildren(clientSize);
    layoutPanes();
    Invalidate(true);
    writeSizeFile();
}

void xyPlotWin::rescaleChildren(const TSize& clientSize)
{
    readoutOnlyRepaint = false;
    sharedChartState().fullRedrawPending = true;
    placedChildRects =
        childPlacement.place([&](const TRect& recorded) { return scaledToClient(recorded, clientSize); });
}

TRect xyPlotWin::scaledToClient(const TRect& setupRect, const TSize& clientSize) const
{
    TCoordinateDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(setupClientRect.Size());
    dc.SetViewportExt(clientSize);
    TPoint corners[2] = {setupRect.TopLeft(), setupRect.BottomRight()};
    dc.LPtoDP(corners, 2);
    return TRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void xyPlotWin::writeSizeFile() const
{
    static const char* const path = "size.txt";
    std::string text;
    text.reserve((1 + placedChildRects.size()) * lineCapacity);
    appendRect(text, GetWindowRect());
    for (const TRect& r : placedChildRects)
        appendRect(text, r);
    static SizeFileWrites lastWrite;
    if (lastWrite.alreadyHolds(path, text))
        return;
    platform::TextOfstream out(path);
    if (!out.is_open())
        return;
    out << text;
    out.close();
    lastWrite.wrote(path, !out.fail(), text);
}
