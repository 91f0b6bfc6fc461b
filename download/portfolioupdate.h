#pragma once
// The Portfolio Update dialog (layout 7): brings current quotes for a list of
// symbols from a source of "sources.txt". Update fetches them in requests of
// at most five symbols into "porttmp.txt", converts that into "portupd.txt"
// and ends the dialog with IDOK; every other end is IDCANCEL, after which
// "portupd.txt" must not be imported.
//
//     TPortfolioUpdateWin dialog(parent, &symbols);
//     if (dialog.Execute() == IDOK) ... import "portupd.txt"

#include "download/downloaddialog.h"

#include <string>
#include <vector>

// The dialog's transfer record, filled when it is created modeless.
struct TPortfolioXfer {
    std::string url;
    std::vector<std::string> sourceNames;
    std::vector<std::string> filterNames;
};

class TPortfolioUpdateWin : public TDownloadDialog {
public:
    static constexpr int resourceId = 7;
    static constexpr std::size_t maxSymbols = 100;
    static constexpr std::size_t batchSize = 5;

    // symbols is copied.
    TPortfolioUpdateWin(TWindow* parent, const std::vector<std::string>* symbols, int resId = resourceId);

    bool Create() override;

    void runUpdate();
    // 0 when every batch was fetched and the page converted, else -1.
    int fetchPortfolioQuotes(const std::string& filterName, const std::string& url, std::vector<std::string> symbols);

    const TPortfolioXfer& transfer() const { return xfer; }

private:
    std::vector<std::string> symbols;
    TPortfolioXfer xfer;
};
