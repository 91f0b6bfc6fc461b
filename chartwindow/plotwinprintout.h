#pragma once
// plotWinPrintout: the one page of a chart window's print job. It maps the
// chart's set-up size (the units every element is laid out in) onto the page
// with equal scales on both axes, the chart at the page's top left, so a chart
// prints whole whatever size its window has now.

#include "platform/ui/printer.h"

class xyPlotWin;

class plotWinPrintout : public TPrintout {
public:
    plotWinPrintout(const std::string& title, xyPlotWin* window) : TPrintout(title), window_(window) {}

    // One page and no page range to choose: all four are 0.
    void GetDialogInfo(int& minPage, int& maxPage, int& fromPage, int& toPage) override;
    bool HasPage(int page) override { return page == 1; }
    void PrintPage(int page, TRect& band, unsigned flags) override;

private:
    xyPlotWin* window_;
};
