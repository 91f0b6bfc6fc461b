/*
 * Gives the marker page two halves, screen and print, each a Half holding working copies of the
 * marker colours, shape names and sizes together with its lists and preview. The handlers edit
 * these copies, mark the page changed and repaint. Apply writes them to the marker config and
 * invalidates the chart. Previews draw with the page's own marker set from makeMarkerSet, looked
 * up by shape name, on the background read from the line config.
 */
#include "chartelements/markerspage.h"

#include "chartelements/plotconfignames.h"
#include "chartelements/plotstyledefaults.h"
#include "platform/ui/controlcodes.h"
#include "platform/ui/listbox.h"
#include "platform/ui/static.h"

namespace {

enum : int {
    screenItemList = 115,
    printItemList = 116,
    screenStyleList = 104,
    printStyleList = 117,
    screenSizeList = 118,
    printSizeList = 123,
    screenPreview = 121,
    printPreview = 126,
    screenColor = 112,
    printColor = 103,
};

// Sizes 1 to largestSize are offered; list index i stands for size i + 1.
constexpr int largestSize = 8;

} // namespace

TMarkersDlg::TMarkersDlg(TPropertySheet* sheet, markerConfig* config, lineConfig* lines)
    : plotConfigPage(sheet, 11, "Marker Selection"),
      screen_{config->screenColors(),         config->screenStyles(),          config->screenSizes(),
              new TListBox(this, screenItemList), new TListBox(this, screenStyleList), new TListBox(this, screenSizeList),
              new TStatic(this, screenPreview)},
      print_{config->printColors(),         config->printStyles(),          config->printSizes(),
             new TListBox(this, printItemList), new TListBox(this, printStyleList), new TListBox(this, printSizeList),
             new TStatic(this, printPreview)},
      target_(config), lines_(lines)
{
    // The preview markers belong to this page; paintHalf overwrites their pen and size on every
    // paint.
    previewMarkers_ = makeMarkerSet();

    onCommand(screenColor, [this] { colorClicked(screen_); });
    onCommand(printColor, [this] { colorClicked(print_); });
    onNotify(screenStyleList, LBN_SELCHANGE, [this] { styleChanged(screen_); });
    onNotify(printStyleList, LBN_SELCHANGE, [this] { styleChanged(print_); });
    onNotify(screenSizeList, LBN_SELCHANGE, [this] { sizeChanged(screen_); });
    onNotify(printSizeList, LBN_SELCHANGE, [this] { sizeChanged(print_); });
    onNotify(screenItemList, LBN_SELCHANGE, [this] { itemChanged(screen_); });
    onNotify(printItemList, LBN_SELCHANGE, [this] { itemChanged(print_); });
}

void TMarkersDlg::SetupWindow()
{
    plotConfigPage::SetupWindow();
    // Both item lists are filled from the screen half's names.
    listItems(screen_.names, *screen_.items, *print_.items);
    for (Half* half : {&screen_, &print_}) {
        for (const char* name : plotconfig::markerNames)
            half->styleList->AddString(name);
        for (int size = 1; size <= largestSize; ++size)
            half->sizeList->AddString(std::to_string(size));
    }
    // Without marker items the lists stay empty and nothing is selected.
    if (screen_.names.empty())
        return;
    // The first screen item in map order is selected in both halves.
    const std::string first = screen_.names.begin()->first;
    for (Half* half : {&screen_, &print_}) {
        selectExact(*half->items, first);
        showStyleOf(*half, first);
    }
}

void TMarkersDlg::showStyleOf(Half& half, const std::string& item)
{
    selectExact(*half.styleList, valueOf(half.names, item));
    const int size = valueOf(half.sizes, item);
    // Size 0 clears the size selection; a size outside 1..largestSize leaves the previous
    // selection showing.
    if (size == 0)
        half.sizeList->SetSelIndex(-1);
    else if (size >= 1 && size <= largestSize)
        half.sizeList->SetSelIndex(size - 1);
}

void TMarkersDlg::colorClicked(Half& half)
{
    std::string item;
    if (!selectedItem(*half.items, item))
        return;
    // Unlike the lines page, an unchanged or cancelled pick does not repaint.
    if (chooseColor(half.colors[item]) == ColorChoice::Changed) {
        markChanged();
        Invalidate(true);
    }
}

void TMarkersDlg::styleChanged(Half& half)
{
    std::string item, name;
    if (!selectedItem(*half.items, item) || !selectedItem(*half.styleList, name))
        return;
    half.names[item] = name;
    markChanged();
    Invalidate(true);
}

void TMarkersDlg::sizeChanged(Half& half)
{
    std::string item;
    const int index = half.sizeList->GetSelIndex();
    // Index 0 stores size 1; no size selected leaves the map untouched.
    if (!selectedItem(*half.items, item) || index < 0)
        return;
    half.sizes[item] = index + 1;
    markChanged();
    Invalidate(true);
}

void TMarkersDlg::itemChanged(Half& half)
{
    std::string item;
    if (!selectedItem(*half.items, item))
        return;
    showStyleOf(half, item);
    Invalidate(true);
}

int TMarkersDlg::Apply()
{
    target_->setScreenColors(screen_.colors);
    target_->setPrintColors(print_.colors);
    target_->setScreenSizes(screen_.sizes);
    target_->setPrintSizes(print_.sizes);
    target_->setScreenStyles(screen_.names);
    target_->setPrintStyles(print_.names);
    invalidateChart();
    return plotConfigPage::Apply();
}

void TMarkersDlg::Paint(TDC& dc)
{
    // The background comes from the line styles as applied, not from the
    // Lines page's working copy.
    paintHalf(dc, screen_, lines_->screenBackground());
    paintHalf(dc, print_, lines_->printBackground());
}

void TMarkersDlg::paintHalf(TDC& dc, const Half& half, TColor background) const
{
    const TRect r = paintPreviewBackground(dc, *half.preview, background);
    std::string item;
    if (!selectedItem(*half.items, item))
        return;
    const auto marker = previewMarkers_.find(valueOf(half.names, item));
    if (marker == previewMarkers_.end())
        return; // "None", or a name without a shape
    // Set here so that any gaps in the marker's drawing show the preview background.
    dc.SetBkColor(background);
    // One marker object may serve both halves, so its pen and size are set from this half's item
    // before each draw.
    marker->second->setPen(TPen(valueOf(half.colors, item), 1, PS_SOLID));
    marker->second->setSize(valueOf(half.sizes, item));
    // Marker::draw centres on the current position, so the move to the preview centre must come
    // first.
    dc.MoveTo(previewCentre(r));
    marker->second->draw(dc);
}
