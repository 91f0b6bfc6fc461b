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
    printing = true;
    paint(dc);
    printing = false;
}
