#pragma once
// The Get History dialog (layout 15): fetches one symbol's daily history over
// a date range (yymmdd; both empty: the last year) from a source of
// "hsources.txt" into "histtmp.txt", converts it into "history.txt", every
// line carrying the ticker in upper case, and ends with IDOK; every other end
// is IDCANCEL, after which "history.txt" must not be imported.
//
//     TGetHistoryWin dialog(parent);
//     if (dialog.Execute() == IDOK) ... import "history.txt"

#include "download/downloaddialog.h"

#include <string>

class TGetHistoryWin : public TDownloadDialog {
public:
    static constexpr int resourceId = 15;

    explicit TGetHistoryWin(TWindow* parent, int resId = resourceId);

    // Does nothing while the ticker is empty.
    void runDownload();
    // 0 when the page was fetched and converted, else -1.
    int fetchHistory(const std::string& filterName, const std::string& url);

private:
    TEdit* tickerEdit;
    TEdit* fromEdit;
    TEdit* toEdit;
};

// The dates of a history download when the user gave none: a year ago and
// today, yymmdd. A 29 February a year ago becomes the 28th.
struct HistoryRange {
    std::string from;
    std::string to;
};
HistoryRange defaultHistoryRange();
