// The chart's title and its legend names, kept whole where the window leaves
// them room and shortened in the middle where it does not: the title over
// the price pane, each legend name between the axis labels right of the
// price pane and its sample frame.

#include "chartelements/axis.h"
#include "chartelements/lineannotations.h"
#include "chartelements/plotconfignames.h"
#include "chartelements/quotes.h"
#include "chartwindow/fittedtext.h"
#include "chartwindow/xyplotwin.h"
#include "platform/ui/static.h"

#include <algorithm>

namespace {

constexpr int titleMargin = 4;      // between the title and the axes' labels beside the price pane
constexpr int legendNameGap = 10;   // between a legend's name and its frame, where the series writes it
constexpr int legendBaselineUp = 5; // the name's baseline above its frame's bottom, likewise
constexpr int labelGap = 4;         // between an axis label and a legend name

void selectFont(TDC& dc, const FontMap& fonts, const char* item)
{
    if (const auto it = fonts.find(item); it != fonts.end() && it->second)
        dc.SelectObject(*it->second);
}

} // namespace

void xyPlotWin::drawPlotTitle(TDC& dc)
{
    if (!plotTitle)
        return;
    dc.SaveDC();
    selectFont(dc, printing ? printFonts : screenFonts, plotconfig::plotTitle);
    // Over the price pane: the axes' top labels stand beside it, as high
    // as the title's lower edge where the window is low.
    const int left = pricePaneRect.left + titleMargin;
    const int right = pricePaneRect.right - titleMargin;
    const std::string shown = fittedTitle(dc, right - left);
    const int width = dc.GetTextExtent(shown).cx;
    TPoint at(500, 70);
    titleDC.LPtoDP(&at);
    // Centred over the price pane where it fits there, else moved in from the edge it would cross.
    at.x = std::max(std::min(at.x, right - (width - width / 2)), left + width / 2);
    dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    dc.TextOut(at, shown);
    dc.RestoreDC(-1);
}

std::string xyPlotWin::fittedTitle(TDC& dc, int room) const
{
    const std::string& title = plotTitle->content();
    const auto widthOf = [&](const std::string& s) { return dc.GetTextExtent(s).cx; };
    if (widthOf(title) <= room)
        return title;
    // The symbol gives way first: the display's and the indicator's names
    // stay whole while they can.
    if (!symbol.empty() && title.compare(0, symbol.size(), symbol) == 0) {
        const std::string rest = title.substr(symbol.size());
        std::string shortened = elidedMiddle(symbol, room - widthOf(rest), widthOf) + rest;
        if (widthOf(shortened) <= room)
            return shortened;
    }
    return elidedMiddle(title, room, widthOf);
}

void xyPlotWin::fitLegendNames(TDC& dc)
{
    const FontMap& fonts = printing ? printFonts : screenFonts;
    quotes* series[] = {priceSeries.get(), indicatorLines[0].get(), indicatorLines[1].get(), indicatorLines[2].get()};
    const TStatic* frames[] = {priceFrame, line1Frame, line2Frame, line3Frame};
    const std::string names[] = {symbol, lineNames[0], lineNames[1], lineNames[2]};
    for (size_t k = 0; k < std::size(series); ++k) {
        if (!series[k])
            continue;
        const TRect frame = setupRectOf(frames[k]);
        const int baseline = frame.bottom - legendBaselineUp;
        dc.SaveDC();
        selectFont(dc, fonts, plotconfig::legend);
        // The name's line in logical units: its ascent above the baseline, the rest below.
        const GdiTextMetrics device = dc.measureDevice(names[k]);
        const int height = dc.GetTextExtent(names[k]).cy;
        const int ascent = device.height() > 0 ? height * device.ascent / device.height() : height;
        const int left = legendRoomLeft(dc, baseline - ascent, baseline - ascent + height);
        series[k]->setName(elidedMiddle(names[k], frame.left - legendNameGap - left,
                                        [&](const std::string& s) { return dc.GetTextExtent(s).cx; }));
        dc.RestoreDC(-1);
    }
}

int xyPlotWin::legendRoomLeft(TDC& dc, int top, int bottom) const
{
    // Right of the price pane, and of the indicator's axis labels (drawn
    // from their points to the right, centred across them) beside the name's row.
    int left = pricePaneRect.right + labelGap;
    if (!indicatorAxis)
        return left;
    dc.SaveDC();
    selectFont(dc, printing ? printFonts : screenFonts, plotconfig::yAxisLabels);
    const std::vector<TPoint>& points = indicatorAxis->labelPoints();
    const std::vector<std::string>& labels = indicatorAxis->tickLabels();
    for (size_t k = 0; k < points.size() && k < labels.size(); ++k) {
        const TSize size = dc.GetTextExtent(labels[k]);
        const int labelTop = points[k].y - size.cy / 2;
        if (labelTop < bottom && labelTop + size.cy > top)
            left = std::max(left, points[k].x + size.cx + labelGap);
    }
    dc.RestoreDC(-1);
    return left;
}
