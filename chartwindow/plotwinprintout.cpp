#include "chartwindow/plotwinprintout.h"

#include "chartwindow/xyplotwin.h"

void plotWinPrintout::GetDialogInfo(int& minPage, int& maxPage, int& fromPage, int& toPage)
{
    minPage = maxPage = fromPage = toPage = 0;
}

// Pages are never banded here, so the whole chart is drawn whatever the band.
void plotWinPrintout::PrintPage(int, TRect&, unsigned)
{
    const TSize chartSize = window_->setupSize();
    if (!DC || chartSize.cx <= 0 || chartSize.cy <= 0 || PageSize.cx <= 0 || PageSize.cy <= 0)
        return;
    DC->SaveDC();
    DC->SetMapMode(MM_ISOTROPIC);
    DC->SetWindowExt(chartSize);
    DC->SetViewportExt(PageSize);
    DC->IntersectClipRect(TRect(TPoint(0, 0), chartSize));
    window_->paintPrinted(*DC);
    DC->RestoreDC(-1);
}
