/*
 * Implements the helpers the plot configuration pages share: painting a page's previews through a
 * painter-backed device context, running the colour dialog, telling the sheet and the chart window
 * about changes, and turning preview frames and list selections into rectangles, points and texts.
 * Painting wraps the page's Paint in a save and restore of the context state, so Paint may select
 * brushes, pens and fonts freely.
 */
#include "chartelements/plotconfigpage.h"

#include "chartelements/coordinate.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/gdipainterdc.h"
#include "platform/ui/listbox.h"

plotConfigPage::plotConfigPage(TPropertySheet* sheet, int resourceId, const std::string& title)
    : TPropertyPage(sheet, resourceId, title)
{
    onPaint([this](QPainter& painter, const TRect&) {
        TPainterDC dc(painter);
        // Saving before Paint and restoring the most recent saved state (-1) after it undoes
        // whatever Paint selected into dc.
        dc.SaveDC();
        Paint(dc);
        dc.RestoreDC(-1);
    });
}

plotConfigPage::ColorChoice plotConfigPage::chooseColor(TColor& working)
{
    TColor customColors[16] = {};
    TChooseColorDialog::TData data;
    data.Color = working;
    data.CustColors = customColors;
    if (TChooseColorDialog(this, data).Execute() != IDOK)
        return ColorChoice::Cancelled;
    // OK with the starting colour reports Unchanged and leaves working untouched, so a page can
    // tell a real change from a confirmed one.
    if (data.Color == working)
        return ColorChoice::Unchanged;
    working = data.Color;
    return ColorChoice::Changed;
}

void plotConfigPage::markChanged() { GetSheet()->PageChanged(*this); }

void plotConfigPage::invalidateChart()
{
    if (TWindow* chart = GetSheet()->GetParent())
        chart->Invalidate(true);
}

TRect plotConfigPage::previewRect(const TWindow& frame) const
{
    const TRect onScreen = frame.GetWindowRect();
    TPoint topLeft = onScreen.TopLeft(), bottomRight = onScreen.BottomRight();
    // The frame's window rectangle is in screen coordinates; converting both corners gives client
    // coordinates, the ones dc uses in Paint.
    ScreenToClient(topLeft);
    ScreenToClient(bottomRight);
    return TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

TRect plotConfigPage::paintPreviewBackground(TDC& dc, const TWindow& frame, TColor background) const
{
    const TRect r = previewRect(frame);
    dc.SelectObject(TBrush(background));
    dc.Rectangle(r);
    return r;
}

TPoint plotConfigPage::previewCentre(const TRect& r)
{
    return {r.left + toCoordinate(0.5 * r.Width()), r.top + toCoordinate(0.5 * r.Height())};
}

void plotConfigPage::addItem(TListBox& list, const std::string& item) { list.AddString(item); }

bool plotConfigPage::selectedItem(const TListBox& list, std::string& item)
{
    if (list.GetSelIndex() < 0)
        return false;
    item = list.GetSelString();
    return true;
}

void plotConfigPage::selectExact(TListBox& list, const std::string& text)
{
    // FindExactString gives a negative index when no entry matches, and then the selection is not
    // touched.
    const int index = list.FindExactString(text);
    if (index >= 0)
        list.SetSelIndex(index);
}
