#pragma once
// What the three pages of the "Plot Configuration" sheet share: each edits
// working copies of the chart window's styles, marks itself changed so the
// sheet offers Apply, paints previews into etched frames, and after applying
// has the chart window repaint.

#include "platform/base/gdidc.h"
#include "platform/ui/propertysheet.h"

#include <string>

class TListBox;

class plotConfigPage : public TPropertyPage {
public:
    // The page's previews, drawn on dc in the page's client coordinates. The
    // caller saves and restores dc's state around it.
    virtual void Paint(TDC& dc) = 0;

protected:
    plotConfigPage(TPropertySheet* sheet, int resourceId, const std::string& title);

    enum class ColorChoice { Cancelled, Unchanged, Changed };
    // Runs the colour dialog from working (sixteen black custom colours, not
    // kept); a different colour chosen with OK is stored in working.
    ColorChoice chooseColor(TColor& working);
    // Apply becomes available on the sheet.
    void markChanged();
    // The chart window (the sheet's parent) repaints with the applied styles.
    void invalidateChart();
    // The window rectangle of a frame control in the page's client coordinates.
    TRect previewRect(const TWindow& frame) const;
    // Fills a preview frame with the background colour (outlined with dc's
    // current pen) and returns its rectangle.
    TRect paintPreviewBackground(TDC& dc, const TWindow& frame, TColor background) const;
    // The middle of a preview rectangle, where markers and sample texts stand.
    static TPoint previewCentre(const TRect& r);
    // Both halves of a page list the same items: the keys of one working map.
    template <class Map> static void listItems(const Map& map, TListBox& screenList, TListBox& printList);
    // The selected text of an item list; false when nothing is selected.
    static bool selectedItem(const TListBox& list, std::string& item);
    // Selects the entry whose text is exactly text; an absent text leaves the
    // selection as it was.
    static void selectExact(TListBox& list, const std::string& text);

private:
    static void addItem(TListBox& list, const std::string& item);
};

template <class Map> void plotConfigPage::listItems(const Map& map, TListBox& screenList, TListBox& printList)
{
    for (const auto& entry : map) {
        addItem(screenList, entry.first);
        addItem(printList, entry.first);
    }
}

// The value of item in a working map, the value type's zero when absent,
// without adding the item.
template <class Map> typename Map::mapped_type valueOf(const Map& map, const std::string& item)
{
    const auto found = map.find(item);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}
