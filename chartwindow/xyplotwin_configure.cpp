// The "Plot Configuration" sheet on the chart's own styles, and saving them.

#include "chartelements/fontspage.h"
#include "chartelements/linespage.h"
#include "chartelements/markerspage.h"
#include "chartelements/plotconfignames.h"
#include "chartwindow/chartsharedstate.h"
#include "chartwindow/plotconfigfile.h"
#include "platform/base/replacefile.h"
#include "chartwindow/xyplotwin.h"

void xyPlotWin::configurePlot()
{
    // The sheet lives only while it runs.
    bool applied = false;
    {
        TPropertySheet sheet(this, "Plot Configuration");
        new TLinesDlg(&sheet, lineStyle.get());
        new TMarkersDlg(&sheet, markerStyle.get(), lineStyle.get());
        new TFontsDlg(&sheet, fontStyle.get(), lineStyle.get());
        applied = sheet.Execute() == 1;
    }
    platform::Rewrite written = platform::Rewrite::done();
    if (applied) {
        written = writeConfig();
        screenFonts = fontStyle->screenFonts();
        printFonts = fontStyle->printFonts();
        layoutBandIcons(); // the rows follow the readout font
        sharedChartState().fullRedrawPending = true;
    }
    refreshReadout();
    // Said last, once the window is in order: the box lets messages through.
    platform::warnWhenNotWritten(this, written, plotconfig::configFileName, "Kestrova error");
}

platform::Rewrite xyPlotWin::writeConfig()
{
    return platform::replaceTextFile(plotconfig::configFileName,
                           [this](std::ostream& out) { writePlotConfig(out, *lineStyle, *markerStyle, *fontStyle); });
}
