#pragma once
// TMarkersDlg: the "Marker Selection" page of the "Plot Configuration" sheet.
// For the price series and the three indicator lines the user picks the
// marker shape, colour and size, for the screen (top half) and for printing
// (bottom half); each half previews the selected item's marker on the chart
// background as the line styles hold it. The page edits copies of the
// markerConfig maps and writes them back when the sheet applies its pages.

#include "chartelements/marker.h"
#include "chartelements/plotconfigpage.h"
#include "chartelements/styleconfiglines.h"
#include "chartelements/styleconfigmarkers.h"

#include <map>
#include <memory>

class TListBox;
class TStatic;

class TMarkersDlg : public plotConfigPage {
public:
    TMarkersDlg(TPropertySheet* sheet, markerConfig* config, lineConfig* lines);

    int Apply() override;
    void Paint(TDC& dc) override;

protected:
    void SetupWindow() override;

private:
    struct Half {
        ColorMap colors;
        MarkerNameMap names;
        WidthMap sizes;
        TListBox* items;
        TListBox* styleList;
        TListBox* sizeList;
        TStatic* preview;
    };

    void colorClicked(Half& half);
    void styleChanged(Half& half);
    void sizeChanged(Half& half);
    void itemChanged(Half& half);
    // Shows the item's marker name and size in the lists of its half.
    void showStyleOf(Half& half, const std::string& item);
    void paintHalf(TDC& dc, const Half& half, TColor background) const;

    Half screen_;
    Half print_;
    // One preview marker per shape name ("None" has none).
    std::map<std::string, std::unique_ptr<Marker>> previewMarkers_;
    markerConfig* target_;
    lineConfig* lines_;
};
