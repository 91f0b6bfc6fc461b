// Printing the chart: the print command and the page drawn with the print styles.

#include "chartwindow/plotwinprintout.h"
#include "chartwindow/xyplotwin.h"

void xyPlotWin::printPlot()
{
    // The print styles are in force only while the page is drawn, so the
    // screen keeps its styles and its scaling while the dialog is open.
    printer->Print(this, *printout, true);
    refreshReadout();
}

void xyPlotWin::paintPrinted(TDC& dc)
{
    // Always the whole chart: a readout-only repaint that mouse tracking left
    // pending belongs to the screen.
    printing = true;
    fullRepaintActive = true;
    paintPlot(dc);
    printing = false;
}
