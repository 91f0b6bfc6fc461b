/*
 * Runs the Portfolio Update dialog. Update or Enter takes the chosen source and filter through
 * recordChoice and splits the symbols into batches. It sends one quote request per batch into the
 * raw file, lets download convert it, and closes with IDOK only when every request succeeded. The
 * list is copied at construction and again for each run.
 */
#include "download/portfolioupdate.h"

#include "download/httprequest.h"
#include "download/urltemplate.h"
#include "platform/base/uiservices.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"

namespace {

constexpr UINT urlLimit = 79;

std::vector<std::string> itemsOf(const TComboBox& combo)
{
    std::vector<std::string> items;
    for (int k = 0; k < combo.GetCount(); ++k)
        items.push_back(combo.GetString(k));
    return items;
}

} // namespace

TPortfolioUpdateWin::TPortfolioUpdateWin(TWindow* parent, const std::vector<std::string>* symbolList, int resId)
    : TDownloadDialog(parent, resId, "sources.txt", urlLimit),
      symbols(symbolList ? *symbolList : std::vector<std::string>{})
{
    onCommand(updateId, [this] { runUpdate(); });
    // Enter presses Update, never a plain OK that would skip the download.
    onCommand(IDOK, [this] { runUpdate(); });
}

bool TPortfolioUpdateWin::Create()
{
    if (!TDownloadDialog::Create())
        return false;
    // Only a modeless dialog fills the transfer record, from its controls as just created.
    if (!IsModal())
        xfer = {urlEdit->GetText().substr(0, urlLimit), itemsOf(*sourceCombo), itemsOf(*filterCombo)};
    return true;
}

void TPortfolioUpdateWin::runUpdate()
{
    if (downloading())
        return; // the messages handled while it waits may press Update again
    const auto choice = recordChoice(urlLimit);
    if (!choice)
        return;
    // symbols goes by value, so the batching consumes only the copy and a later Update starts from
    // the full list.
    const int result = fetchPortfolioQuotes(choice->filter, choice->url, symbols);
    Destroy(result == 0 ? IDOK : IDCANCEL);
}

int TPortfolioUpdateWin::fetchPortfolioQuotes(const std::string& filterName, const std::string& url,
                                              std::vector<std::string> remaining)
{
    const std::string host = urlHost(url);
    const std::string pathTemplate = urlPath(url);
    // More than 100 symbols shows the warning and then ends the dialog with IDCANCEL, since
    // runUpdate maps -1 to it.
    if (remaining.size() > maxSymbols) {
        MessageBox(this, "Sorry, I will not process more than 100 symbols.", "Update Client Error",
                   MB_OK | MB_ICONWARNING);
        return -1;
    }
    const Filter converter(filters.fieldsOf(filterName));
    return download(converter, host, "porttmp.txt", "portupd.txt", [&](std::ostream& raw, RequestWatch& watch) {
        // Full batches go out from the end of the list; each holds its five
        // symbols in list order.
        while (remaining.size() > batchSize) {
            std::vector<std::string> batch;
            for (std::size_t k = 0; k < batchSize; ++k) {
                batch.push_back(remaining.back());
                remaining.pop_back();
            }
            if (sendQuoteRequest(host, expandSymbols(pathTemplate, batch), raw, watch) != 0)
                return false;
        }
        // Seven symbols A to G send C+D+E+F+G first, then the two left as B+A, because
        // expandSymbols takes the last entry first. Exactly ten give two batches of five, since
        // only more than five starts a full batch.
        return remaining.empty() || sendQuoteRequest(host, expandSymbols(pathTemplate, remaining), raw, watch) == 0;
    });
}
