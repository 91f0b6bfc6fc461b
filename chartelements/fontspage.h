#pragma once
// TFontsDlg: the "Font Selection" page of the "Plot Configuration" sheet. For
// each text item the user picks a font, for the screen (top half) and for
// printing (bottom half); each half shows "Sample Text" in the selected
// item's font, in the axes colour on the chart background. The page edits
// copies of the fontConfig maps, which share their fonts with the chart
// window: a newly chosen font replaces the working entry and the old font
// stays valid for whoever still refers to it.

#include "chartelements/plotconfigpage.h"
#include "chartelements/styleconfigfonts.h"
#include "chartelements/styleconfiglines.h"

class TListBox;
class TStatic;

class TFontsDlg : public plotConfigPage {
public:
    TFontsDlg(TPropertySheet* sheet, fontConfig* config, lineConfig* lines);

    int Apply() override;
    void Paint(TDC& dc) override;

protected:
    void SetupWindow() override;

private:
    struct Half {
        FontMap fonts;
        TListBox* items;
        TStatic* preview;
    };

    void fontClicked(Half& half);
    // Runs the font dialog from the entry's font (the default description
    // when it has none); a font chosen with OK replaces the entry, rotated by
    // 90 degrees for a vertical item.
    void chooseFont(TFontPtr& entry, bool vertical);
    void paintHalf(TDC& dc, const Half& half, TColor background, TColor textColor) const;

    Half screen_;
    Half print_;
    fontConfig* target_;
    lineConfig* lines_;
};
