/*
 * Keeps two Half records, each holding working copies of one set of lineConfig maps plus its list
 * boxes and preview. Every button and list notification is routed to a handler that receives the
 * Half it belongs to. The handlers edit the working maps, mark the page changed and repaint, and
 * Paint redraws each half's preview from those working values. Apply writes all eight values back
 * to the config and invalidates the chart.
 */
#include "chartelements/linespage.h"

#include "chartelements/coordinate.h"
#include "chartelements/plotconfignames.h"
#include "platform/ui/controlcodes.h"
#include "platform/ui/listbox.h"
#include "platform/ui/static.h"

namespace {

// Control identifiers of the page: item list, style list, preview, line colour button and
// background button for each half.
enum : int {
    screenItemList = 109,
    printItemList = 103,
    screenStyleList = 105,
    printStyleList = 113,
    screenPreview = 114,
    printPreview = 112,
    screenLineColor = 102,
    printLineColor = 108,
    screenBackground = 107,
    printBackground = 117,
};

} // namespace

// Every solid width maps to PS_SOLID, so its width must come from lineStyleWidths; styleChanged
// reads that map with at, which throws for a name present here but missing there.
const std::map<std::string, unsigned> lineStyleCodes = {
    {"dash", PS_DASH},      {"dashdot", PS_DASHDOT}, {"dashdotdot", PS_DASHDOTDOT},
    {"dot", PS_DOT},        {"solid - 1", PS_SOLID}, {"solid - 2", PS_SOLID},
    {"solid - 3", PS_SOLID}, {"solid - 4", PS_SOLID}, {"solid - 5", PS_SOLID},
};

const std::map<std::string, int> lineStyleWidths = {
    {"dash", 1},      {"dashdot", 1},   {"dashdotdot", 1}, {"dot", 1},       {"solid - 1", 1},
    {"solid - 2", 2}, {"solid - 3", 3}, {"solid - 4", 4},  {"solid - 5", 5},
};

// Reverse lookup of the base name only; lineStyleName rebuilds the solid names with their width.
const std::map<unsigned, std::string> lineStyleNames = {
    {PS_SOLID, "solid"}, {PS_DASH, "dash"}, {PS_DOT, "dot"}, {PS_DASHDOT, "dashdot"}, {PS_DASHDOTDOT, "dashdotdot"},
};

std::string lineStyleName(unsigned penStyle, int width)
{
    const auto found = lineStyleNames.find(penStyle);
    if (found == lineStyleNames.end())
        return {};
    // E.g. PS_SOLID with width 3 gives "solid - 3", a style list entry; width 7 would give "solid
    // - 7", which no entry holds.
    return penStyle == PS_SOLID ? found->second + " - " + std::to_string(width) : found->second;
}

TLinesDlg::TLinesDlg(TPropertySheet* sheet, lineConfig* config)
    : plotConfigPage(sheet, 10, "Lines and Backgrounds"), target_(config),
      screen_{config->screenColors(), config->screenStyles(), config->screenWidths(), config->screenBackground(),
              new TListBox(this, screenItemList), new TListBox(this, screenStyleList),
              new TStatic(this, screenPreview)},
      print_{config->printColors(), config->printStyles(), config->printWidths(), config->printBackground(),
             new TListBox(this, printItemList), new TListBox(this, printStyleList), new TStatic(this, printPreview)}
{
    onCommand(screenBackground, [this] { backgroundClicked(screen_); });
    onCommand(printBackground, [this] { backgroundClicked(print_); });
    onCommand(screenLineColor, [this] { lineColorClicked(screen_); });
    onCommand(printLineColor, [this] { lineColorClicked(print_); });
    onNotify(screenStyleList, LBN_SELCHANGE, [this] { styleChanged(screen_); });
    onNotify(printStyleList, LBN_SELCHANGE, [this] { styleChanged(print_); });
    onNotify(screenItemList, LBN_SELCHANGE, [this] { itemChanged(screen_); });
    onNotify(printItemList, LBN_SELCHANGE, [this] { itemChanged(print_); });
}

void TLinesDlg::SetupWindow()
{
    plotConfigPage::SetupWindow();
    // Both halves list the items of the screen colours.
    listItems(screen_.colors, *screen_.items, *print_.items);
    for (Half* half : {&screen_, &print_}) {
        // Each half starts with plotconfig::indicator1 selected.
        selectExact(*half->items, plotconfig::indicator1);
        // Style names go in lineStyleCodes order, which is std::map order, sorted by string.
        for (const auto& [name, style] : lineStyleCodes)
            half->styleList->AddString(name);
        std::string item;
        // With no item selected the style list is left without a selection.
        if (selectedItem(*half->items, item))
            selectStyleOf(*half, item);
    }
}

void TLinesDlg::selectStyleOf(Half& half, const std::string& item)
{
    const std::string name = lineStyleName(valueOf(half.styles, item), valueOf(half.widths, item));
    // A pen style without a name leaves the style list's current selection untouched.
    if (!name.empty())
        selectExact(*half.styleList, name);
}

void TLinesDlg::chooseWorkingColor(TColor& working)
{
    // A cancelled picker does nothing; an unchanged pick still repaints but does not mark the page
    // changed.
    const ColorChoice choice = chooseColor(working);
    if (choice == ColorChoice::Changed)
        markChanged();
    if (choice != ColorChoice::Cancelled)
        Invalidate(true);
}

void TLinesDlg::backgroundClicked(Half& half) { chooseWorkingColor(half.background); }

void TLinesDlg::lineColorClicked(Half& half)
{
    std::string item;
    if (selectedItem(*half.items, item))
        chooseWorkingColor(half.colors[item]);
}

void TLinesDlg::styleChanged(Half& half)
{
    std::string item, styleName;
    // Both an item and a style must be selected; otherwise the maps stay untouched.
    if (!selectedItem(*half.items, item) || !selectedItem(*half.styleList, styleName))
        return;
    const auto code = lineStyleCodes.find(styleName);
    if (code == lineStyleCodes.end())
        return;
    // Pen style and width are stored together so that, e.g., "solid - 4" gives PS_SOLID with width
    // 4.
    half.styles[item] = code->second;
    half.widths[item] = lineStyleWidths.at(styleName);
    markChanged();
    Invalidate(true);
}

void TLinesDlg::itemChanged(Half& half)
{
    std::string item;
    if (!selectedItem(*half.items, item))
        return;
    // Switching item only shows that item's style and repaints; nothing is marked changed.
    selectStyleOf(half, item);
    Invalidate(true);
}

int TLinesDlg::Apply()
{
    target_->setScreenColors(screen_.colors);
    target_->setPrintColors(print_.colors);
    target_->setScreenStyles(screen_.styles);
    target_->setPrintStyles(print_.styles);
    target_->setScreenWidths(screen_.widths);
    target_->setPrintWidths(print_.widths);
    target_->setScreenBackground(screen_.background);
    target_->setPrintBackground(print_.background);
    invalidateChart();
    return plotConfigPage::Apply();
}

void TLinesDlg::Paint(TDC& dc)
{
    paintHalf(dc, screen_);
    paintHalf(dc, print_);
}

void TLinesDlg::paintHalf(TDC& dc, const Half& half) const
{
    // The background is painted even when no item is selected.
    const TRect r = paintPreviewBackground(dc, *half.preview, half.background);
    std::string item;
    if (!selectedItem(*half.items, item))
        return;
    dc.SaveDC();
    // The pen uses the item's working colour, width and style, so the preview shows edits that
    // have not been applied yet.
    dc.SelectObject(TPen(valueOf(half.colors, item), valueOf(half.widths, item), valueOf(half.styles, item)));
    // The gaps of broken lines show the background.
    dc.SetBkColor(half.background);
    const int y = previewCentre(r).y;
    // The sample spans the middle 80% of the preview at its vertical centre; e.g. a 200-wide
    // preview draws from left + 20 to left + 180.
    dc.MoveTo(r.left + toCoordinate(0.1 * r.Width()), y);
    dc.LineTo(r.left + toCoordinate(0.9 * r.Width()), y);
    dc.RestoreDC(-1);
}
