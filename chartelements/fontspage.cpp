/*
 * Each Half pairs a working FontMap with its item list and preview. The font buttons open the font
 * dialog for the selected item of their half, and selection changes repaint the page. Apply writes
 * both maps back to the fontConfig and invalidates the chart before the base Apply.
 */
#include "chartelements/fontspage.h"

#include "chartelements/plotconfignames.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/controlcodes.h"
#include "platform/ui/listbox.h"
#include "platform/ui/static.h"

namespace {

// Control ids of the page; each half has its own list, preview and font button.
enum : int {
    screenItemList = 102,
    printItemList = 101,
    screenPreview = 105,
    printPreview = 104,
    screenFontButton = 107,
    printFontButton = 106,
};

constexpr int rotated = 900; // tenths of a degree

} // namespace

TFontsDlg::TFontsDlg(TPropertySheet* sheet, fontConfig* config, lineConfig* lines)
    : plotConfigPage(sheet, 12, "Font Selection"),
      screen_{config->screenFonts(), new TListBox(this, screenItemList), new TStatic(this, screenPreview)},
      print_{config->printFonts(), new TListBox(this, printItemList), new TStatic(this, printPreview)},
      target_(config), lines_(lines)
{
    onCommand(screenFontButton, [this] { fontClicked(screen_); });
    onCommand(printFontButton, [this] { fontClicked(print_); });
    onNotify(screenItemList, LBN_SELCHANGE, [this] { Invalidate(true); });
    onNotify(printItemList, LBN_SELCHANGE, [this] { Invalidate(true); });
}

void TFontsDlg::SetupWindow()
{
    plotConfigPage::SetupWindow();
    listItems(screen_.fonts, *screen_.items, *print_.items);
    // Selecting the first item lets both previews show a sample before any click.
    screen_.items->SetSelIndex(0);
    print_.items->SetSelIndex(0);
}

void TFontsDlg::fontClicked(Half& half)
{
    std::string item;
    // With no item selected the button does nothing.
    if (!selectedItem(*half.items, item))
        return;
    chooseFont(half.fonts[item], plotconfig::isVerticalTextItem(item));
    // Also after a cancelled dialog, as the user may expect to apply.
    markChanged();
    Invalidate(true);
}

void TFontsDlg::chooseFont(TFontPtr& entry, bool vertical)
{
    TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    data.FontType = SCREEN_FONTTYPE;
    if (entry)
        entry->GetObject(data.LogFont);
    // A cancelled dialog leaves the entry as it was.
    if (TChooseFontDialog(this, data).Execute() != IDOK)
        return;
    LOGFONT chosen = data.LogFont;
    if (vertical) {
        // Escapement turns the baseline and orientation turns the characters, both 90 degrees
        // counter-clockwise.
        chosen.lfEscapement = rotated;
        chosen.lfOrientation = rotated;
    }
    entry = makeFont(chosen);
}

int TFontsDlg::Apply()
{
    // Both maps are stored before the chart is invalidated, so its repaint uses the new fonts.
    target_->setScreenFonts(screen_.fonts);
    target_->setPrintFonts(print_.fonts);
    invalidateChart();
    return plotConfigPage::Apply();
}

void TFontsDlg::Paint(TDC& dc)
{
    // Colours as the line styles hold them, not as the Lines page shows them.
    paintHalf(dc, screen_, lines_->screenBackground(), lines_->screenColor(plotconfig::axes));
    paintHalf(dc, print_, lines_->printBackground(), lines_->printColor(plotconfig::axes));
}

void TFontsDlg::paintHalf(TDC& dc, const Half& half, TColor background, TColor textColor) const
{
    // The background is painted even when no item is selected.
    const TRect r = paintPreviewBackground(dc, *half.preview, background);
    std::string item;
    if (!selectedItem(*half.items, item))
        return;
    // When valueOf yields no font, the context's current font is used.
    if (const TFontPtr font = valueOf(half.fonts, item))
        dc.SelectObject(*font);
    dc.SetBkColor(background);
    dc.SetTextColor(textColor);
    dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    dc.TextOut(previewCentre(r), "Sample Text");
}
