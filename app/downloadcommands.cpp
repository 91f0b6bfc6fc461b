// The main dialog's download commands (Portfolio Update, Get History): each
// runs its download dialog and imports the quote file that dialog converted
// into the open database, under the one-computation guard from the dialog's
// start to the import's end.

#include "app/maindialog.h"

#include "database/dbfiles.h"
#include "download/gethistory.h"
#include "download/portfolioupdate.h"
#include "platform/base/uiservices.h"
#include "platform/ui/combobox.h"
#include "platform/ui/qttext.h"

#include <filesystem>

namespace {
constexpr const char* portfolioQuoteFile = "portupd.txt";
constexpr const char* historyQuoteFile = "history.txt";
} // namespace

void TQuorvelDlgClient::downloadAndImport(TDownloadDialog& dialog, const char* quoteFile,
                                          const computationGuard::token& running)
{
    // The dialog writes its files by bare name: the program directory must be
    // the current one while it runs, and is again afterwards.
    std::error_code error;
    std::filesystem::current_path(programDir, error);
    const int result = dialog.Execute();
    std::filesystem::current_path(programDir, error);
    // Only OK says the quote file was converted by this run: after any other
    // end it may hold an earlier download, which must not be imported again.
    if (result == IDOK)
        importQuoteFile(programDir + quoteFile, running);
}

void TQuorvelDlgClient::updatePortfolioQuotes()
{
    if (refuseWithoutDatabase())
        return;
    if (tickerBox->GetCount() == 0) {
        MessageBox(this, "Please add symbols to Ticker list.", "EMPTY PORTFOLIO", MB_OK | MB_ICONWARNING);
        return;
    }
    const auto running = computations.tryStart("Portfolio Update");
    if (!running)
        return;
    std::vector<std::string> symbols = tickerBoxItems();
    const std::string typed = platform::leadingCharacters(tickerBox->GetText(), dbfile::kMaxSymbolLength);
    if (!typed.empty())
        symbols.push_back(typed);
    TPortfolioUpdateWin dialog(this, &symbols);
    downloadAndImport(dialog, portfolioQuoteFile, *running);
}

void TQuorvelDlgClient::getHistory()
{
    if (refuseWithoutDatabase())
        return;
    const auto running = computations.tryStart("Get History");
    if (!running)
        return;
    TGetHistoryWin dialog(this);
    downloadAndImport(dialog, historyQuoteFile, *running);
}
