#pragma once
// TLinesDlg: the "Lines and Backgrounds" page of the "Plot Configuration"
// sheet. For each line item the user picks a colour and a line style (pen
// style with width), and the chart background, for the screen (top half) and
// for printing (bottom half); each half previews the selected item's line on
// its background. The page edits copies of the lineConfig maps and writes
// them back when the sheet applies its pages.

#include "chartelements/plotconfigpage.h"
#include "chartelements/styleconfiglines.h"

#include <map>

class TListBox;
class TStatic;

// The vocabulary of the style lists: style name to pen style and to width,
// and pen style to its base name.
extern const std::map<std::string, unsigned> lineStyleCodes;
extern const std::map<std::string, int> lineStyleWidths;
extern const std::map<unsigned, std::string> lineStyleNames;
// "dash", "dot", ...; a solid pen adds its width ("solid - 2"). Empty for a
// pen style without a name.
std::string lineStyleName(unsigned penStyle, int width);

class TLinesDlg : public plotConfigPage {
public:
    TLinesDlg(TPropertySheet* sheet, lineConfig* config);

    int Apply() override;
    void Paint(TDC& dc) override;

protected:
    void SetupWindow() override;

private:
    // The working styles of one half of the page.
    struct Half {
        ColorMap colors;
        PenStyleMap styles;
        WidthMap widths;
        TColor background;
        TListBox* items;
        TListBox* styleList;
        TStatic* preview;
    };

    void backgroundClicked(Half& half);
    void lineColorClicked(Half& half);
    void styleChanged(Half& half);
    void itemChanged(Half& half);
    void chooseWorkingColor(TColor& working);
    void selectStyleOf(Half& half, const std::string& item);
    void paintHalf(TDC& dc, const Half& half) const;

    lineConfig* target_;
    Half screen_;
    Half print_;
};
